#!/usr/bin/env bash
# The program's start as a user sees and hears it: the start-up sound comes
# out of the desktop's sound server while the splash fills its bar, and the
# splash and the menu carry the program's icon. The sound server is a
# PulseAudio of the check's own, whose null sink is recorded. Without its
# sound module the program still starts, silent.
#   startup.sh PROGRAM OUT_DIR
set -u
program=$1
. "$(dirname "$0")/lib.sh"
need_tools pulseaudio pactl parec python3 xprop

e2e_start "$2"
rm -f "$out/program.log"
work=$(mktemp -d)
server=""
recorder=""
stop_all() {
  e2e_cleanup
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
  [ -n "$server" ] && { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }
  rm -rf "$work"
}
trap stop_all EXIT
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
unset PULSE_SERVER PULSE_SINK PULSE_SOURCE
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

timeout 120 pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit -n \
  --load="module-null-sink sink_name=test_sink" --load=module-native-protocol-unix \
  >"$work/pulseaudio.log" 2>&1 &
server=$!
ready=""
for _ in $(seq 100); do
  timeout 2 pactl info >/dev/null 2>&1 && { ready=1; break; }
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$ready" ] || { echo "SKIP: PulseAudio did not start:"; cat "$work/pulseaudio.log"; exit 77; }

# 16 kHz mono; parec delivers nothing for its first second or so.
rate=16000
parec --device=test_sink.monitor --format=s16le --channels=1 --rate=$rate --latency-msec=50 >"$work/heard.raw" &
recorder=$!
for _ in $(seq 100); do [ -s "$work/heard.raw" ] && break; sleep 0.1; done
[ -s "$work/heard.raw" ] || { fail "no recording from the null sink"; e2e_finish; }
before=$(stat -c %s "$work/heard.raw")

start_program "$program"
wait_window '^Delvo Soft$' || { fail "the splash did not appear"; e2e_finish; }
splash=$(window_of '^Delvo Soft$' 679x176)
# The icon is handed to the desktop once the splash has painted.
icons=""
for _ in $(seq 50); do
  icons=$(xprop -id "$splash" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  [ -n "$icons" ] && break
  sleep 0.1
done
# Qt hands over the sizes up to 128 pixels.
[ "$icons" = "Icon (48 x 48) Icon (128 x 128) " ] &&
  pass "the splash carries the program's icon: $icons" || fail "the splash's icons: '$icons'"
shot 1-splash
wait_window '^Velkaram$' || { fail "the main menu did not appear"; e2e_finish; }
kill "$recorder"; wait "$recorder" 2>/dev/null; recorder=""
menu=$(window_of '^Velkaram$' 640x480)
icons=$(xprop -id "$menu" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (48 x 48) Icon (128 x 128) " ] &&
  pass "the menu carries the program's icon" || fail "the menu's icons: '$icons'"

# The loudest quarter second from the program's start to the menu.
loudest=$(python3 - "$work/heard.raw" "$before" $rate <<'PY'
import array, math, sys
data = open(sys.argv[1], 'rb').read()[int(sys.argv[2]) // 2 * 2:]
samples = array.array('h', data[:len(data) // 2 * 2])
step = int(sys.argv[3]) // 4
loudest = 0.0
for i in range(0, len(samples) - step + 1, step):
    part = samples[i:i + step]
    loudest = max(loudest, math.sqrt(sum(s * s for s in part) / len(part)) / 32768)
print(f"{loudest:.4f}")
PY
)
awk -v l="$loudest" 'BEGIN { exit !(l > 0.01) }' &&
  pass "the start-up sound is heard while the splash shows (loudest RMS $loudest)" ||
  fail "no start-up sound from the splash to the menu (loudest RMS $loudest)"
grep -i "no sound" "$out/program.log" && fail "the program says it has no sound"
kill "$app"; wait "$app" 2>/dev/null; app=""

# A copy of the program without its modules/ folder starts all the same,
# silent, and says why on its error output.
alone=$work/alone
mkdir "$alone"
cp "$program" "$(dirname "$program")/s0.wav" "$alone/"
rm -f "$out/program.log"
start_program "$alone/$(basename "$program")"
wait_window '^Delvo Soft$' && wait_window '^Velkaram$' && sleep 0.5 && kill -0 "$app" 2>/dev/null &&
  pass "without the sound module: the splash, then the menu" || fail "without the sound module the program did not reach its menu"
grep -q "No sound" "$out/program.log" && pass "it says it has no sound" || fail "no word of the missing sound module"
e2e_finish
