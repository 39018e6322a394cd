#pragma once

#include <QtGlobal>
#include <functional>

class QObject;
class QString;

namespace velkaram {

// What the Sound control hears from its player, always from the event loop.
struct SoundPlayerReports {
    std::function<void(qint64)> duration; // milliseconds
    std::function<void(qint64)> position; // milliseconds
    std::function<void()> ended;          // playback reached the end
    std::function<void()> failed;         // the file cannot be played
};

// The audio player behind the Sound control. It lives in a module of its own
// in the program's folder, loaded at the first file opened: the audio libraries
// (a quarter of the libraries the program loads) then cost nothing before
// the first window is on screen.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void setSource(const QString &path) = 0; // an empty path: none
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
};

// The module's one entry point; the player it makes is a child of parent and
// is deleted with it.
using MakeSoundPlayer = SoundPlayer *(*)(QObject *parent, SoundPlayerReports reports);
inline constexpr char MakeSoundPlayerSymbol[] = "velkaram_make_sound_player";
// The module's file, in the folder of the real program.
inline constexpr char SoundModuleFile[] = "modules/velkaram-sound.so";

} // namespace velkaram
