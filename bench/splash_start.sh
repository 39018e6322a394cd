#!/usr/bin/env bash
# Time from process start to the splash on screen, under Xvfb, several runs:
# to its window mapped and to its first pixels painted, each run and the
# medians in milliseconds. Given a second program (an empty window of the
# splash's size and title, build/bench/bench_emptywindow), the two start by
# turns and the ratio of their medians is printed. With "fresh", each run
# gets an empty HOME, as on a first start.
#   bench/splash_start.sh build/velkaram [runs] [fresh] [build/bench/bench_emptywindow]
set -u
program=$1
runs=${2:-9}
fresh=${3:-}
yardstick=${4:-}
display=:97
work=$(mktemp -d)
# A black root window: the first pixel that is not black is the window's own.
Xvfb $display -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A waiter that sees the window mapped and painted as it happens, where a
# process started per look lags and takes a processor from the program.
cc -O2 -o "$work/waitwindow" "$(dirname "$0")/waitwindow.c" -lX11 || exit 1

# "MAPPED PAINTED": milliseconds from starting $1 to its splash-sized window
# mapped, and painted.
time_one() {
  local home=$HOME start mapped painted pid wpid
  [ "$fresh" = fresh ] && home=$(mktemp -d)
  "$work/waitwindow" 679 176 20 first >"$work/seen" &
  wpid=$!
  for _ in $(seq 200); do grep -q ready "$work/seen" 2>/dev/null && break; sleep 0.01; done
  start=$(date +%s%N)
  HOME=$home "$1" >/dev/null 2>&1 &
  pid=$!
  wait $wpid || { echo "$1: no window of the splash's size" >&2; exit 1; }
  read -r mapped painted < <(tail -n 1 "$work/seen")
  kill $pid; wait $pid 2>/dev/null
  [ "$home" != "$HOME" ] && rm -rf "$home"
  echo "$(((mapped - start) / 1000000)) $(((painted - start) / 1000000))"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

maps=(); paints=(); emaps=(); epaints=()
for _ in $(seq "$runs"); do
  read -r m p < <(time_one "$program"); maps+=("$m"); paints+=("$p")
  if [ -n "$yardstick" ]; then
    read -r m p < <(time_one "$yardstick"); emaps+=("$m"); epaints+=("$p")
  fi
done
echo "splash mapped (ms): ${maps[*]}"
echo "splash painted (ms): ${paints[*]}"
echo "splash median (ms): mapped $(median "${maps[@]}"), painted $(median "${paints[@]}")"
if [ -n "$yardstick" ]; then
  echo "empty window mapped (ms): ${emaps[*]}"
  echo "empty window painted (ms): ${epaints[*]}"
  echo "empty window median (ms): mapped $(median "${emaps[@]}"), painted $(median "${epaints[@]}")"
  awk -v a="$(median "${paints[@]}")" -v b="$(median "${epaints[@]}")" \
    'BEGIN { printf "splash / empty window, first pixels: %.2f\n", a / b }'
fi
