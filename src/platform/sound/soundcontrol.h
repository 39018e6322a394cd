#pragma once

#include "core/sound/soundrules.h"
#include "platform/sound/soundplayer.h"

#include <QObject>
#include <QTimer>

namespace velkaram {

// The never-visible wave-audio player a window carries: DeviceType, FileName
// and Command words, position and length in milliseconds, and StatusUpdate.
// The rules live in SoundRules; this class only turns their steps into
// calls of the player from the sound module and the player's reports back
// into rule events. A command that cannot be carried out does nothing,
// raises nothing and never waits for the audio system; without the module,
// a file opened fails as one that cannot be played.
class SoundControl : public QObject {
    Q_OBJECT

public:
    explicit SoundControl(QObject *parent = nullptr);
    ~SoundControl() override;

    void setDeviceType(const QString &type);
    QString deviceType() const;
    void setFileName(const QString &path);
    QString fileName() const;
    void setCommand(const QString &command);
    qint64 position() const;
    qint64 length() const;

signals:
    // From time to time while a file is open, and once more after playback
    // reached the end (then position() == length()). Always delivered from
    // the event loop, so a handler may send commands.
    void StatusUpdate();

private:
    void apply(const SoundSteps &steps);
    // Hands the open file to the player; reports about an earlier load are then stale.
    void load();
    // Made at the first "open"; without the sound module, one that fails
    // every file.
    SoundPlayer &player();
    void playerFailed();

    SoundRules rules_;
    SoundPlayer *player_ = nullptr;
    quint64 loads_ = 0;              // files handed to the player so far
    QTimer ticker_;
};

} // namespace velkaram
