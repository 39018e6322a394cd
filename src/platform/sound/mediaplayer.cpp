// The sound module: the Sound control's player over Qt Multimedia.
#include "platform/sound/soundplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace velkaram {

namespace {

// Implements SoundPlayer over QMediaPlayer and turns its signals into the reports. As a child of
// parent it is deleted with it; the media player and its output are in turn its children.
class MediaSoundPlayer final : public QObject, public SoundPlayer {
public:
    MediaSoundPlayer(QObject *parent, SoundPlayerReports reports)
        : QObject(parent), reports_(std::move(reports)), player_(new QMediaPlayer(this))
    {
        // QMediaPlayer plays nothing without an audio output attached; the output is parented to
        // the player.
        player_->setAudioOutput(new QAudioOutput(player_));
        connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { reports_.duration(ms); });
        connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { reports_.position(ms); });
        // Only the end of the file and an unplayable file are reported; every other status change
        // is ignored. A bad file can reach failed both here and through errorOccurred.
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                reports_.ended();
            else if (status == QMediaPlayer::InvalidMedia)
                reports_.failed();
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this] { reports_.failed(); });
    }

    void setSource(const QString &path) override
    {
        // An empty path sets an empty QUrl, which clears the source.
        player_->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    void play() override { player_->play(); }
    void pause() override { player_->pause(); }
    void stop() override { player_->stop(); }

private:
    SoundPlayerReports reports_;
    QMediaPlayer *player_;
};

} // namespace

} // namespace velkaram

// C linkage keeps the symbol's name unmangled, so the program can look it up by
// MakeSoundPlayerSymbol.
extern "C" Q_DECL_EXPORT velkaram::SoundPlayer *velkaram_make_sound_player(QObject *parent,
                                                                           velkaram::SoundPlayerReports reports)
{
    return new velkaram::MediaSoundPlayer(parent, std::move(reports));
}

// Fails the build if this function's type drifts from the pointer type the program casts the
// looked-up symbol to.
static_assert(std::is_same_v<decltype(&velkaram_make_sound_player), velkaram::MakeSoundPlayer>,
              "the entry point the program looks up");
