#include "platform/sound/soundcontrol.h"

#include <QCoreApplication>
#include <QLibrary>

namespace velkaram {

namespace {

// How often a window hears from an open file.
constexpr int statusIntervalMs = 250;

// The sound module's entry point, looked up once, in the folder of the real
// program (tests get a copy beside them).
MakeSoundPlayer soundModule()
{
    static const MakeSoundPlayer make = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFile));
        auto found = reinterpret_cast<MakeSoundPlayer>(module.resolve(MakeSoundPlayerSymbol));
        if (!found)
            qWarning("No sound: %s", qPrintable(module.errorString()));
        return found;
    }();
    return make;
}

// Stands in for the player when the sound module cannot be loaded: every
// file opened fails as one that cannot be played.
class NoSoundPlayer final : public QObject, public SoundPlayer {
public:
    NoSoundPlayer(QObject *parent, SoundPlayerReports reports) : QObject(parent), reports_(std::move(reports)) {}

    void setSource(const QString &path) override
    {
        if (!path.isEmpty())
            reports_.failed();
    }
    void play() override {}
    void pause() override {}
    void stop() override {}

private:
    SoundPlayerReports reports_;
};

} // namespace

SoundControl::SoundControl(QObject *parent)
    : QObject(parent)
{
    ticker_.setInterval(statusIntervalMs);
    connect(&ticker_, &QTimer::timeout, this, &SoundControl::StatusUpdate);
}

SoundControl::~SoundControl()
{
    apply(rules_.command(QStringLiteral("close")));
}

void SoundControl::setDeviceType(const QString &type) { rules_.setDeviceType(type); }
QString SoundControl::deviceType() const { return rules_.deviceType(); }
void SoundControl::setFileName(const QString &path) { rules_.setFileName(path); }
QString SoundControl::fileName() const { return rules_.fileName(); }
qint64 SoundControl::position() const { return rules_.position(); }
qint64 SoundControl::length() const { return rules_.length(); }

void SoundControl::setCommand(const QString &command)
{
    apply(rules_.command(command));
}

SoundPlayer &SoundControl::player()
{
    if (player_)
        return *player_;
    SoundPlayerReports reports;
    reports.duration = [this](qint64 ms) { rules_.lengthReported(ms); };
    reports.position = [this](qint64 ms) { rules_.positionReported(ms); };
    reports.ended = [this] { apply(rules_.endReached()); };
    reports.failed = [this] { playerFailed(); };
    const MakeSoundPlayer make = soundModule();
    if (make)
        player_ = make(this, std::move(reports));
    else
        player_ = new NoSoundPlayer(this, std::move(reports));
    return *player_;
}

void SoundControl::playerFailed()
{
    // The file is closed from the event loop, not from inside the player's
    // own report; a report about a file loaded before the current one (the
    // player reports a failure more than once) is ignored.
    const quint64 load = loads_;
    QMetaObject::invokeMethod(this, [this, load] {
        if (load == loads_)
            apply(rules_.failed());
    }, Qt::QueuedConnection);
}

void SoundControl::load()
{
    ++loads_;
    player().setSource(rules_.openFile());
}

void SoundControl::apply(const SoundSteps &steps)
{
    for (SoundStep step : steps) {
        switch (step) {
        case SoundStep::Load:
            load();
            break;
        case SoundStep::Play:
            player().play();
            break;
        case SoundStep::Pause:
            player().pause();
            break;
        case SoundStep::SeekToStart:
            // The player is already silent here. The file is loaded afresh:
            // after a pause or the end, both a seek and stop() followed by
            // play() left the output silent in about one start in three
            // through a real audio server, while the clock ran on.
            player().setSource(QString());
            load();
            break;
        case SoundStep::Unload:
            player().stop();
            player().setSource(QString());
            break;
        case SoundStep::Notify:
            // Queued, so that a handler sending "prev", "play" runs after the
            // player has finished its end-of-media report.
            QMetaObject::invokeMethod(this, &SoundControl::StatusUpdate, Qt::QueuedConnection);
            break;
        }
    }
    if (rules_.state() == SoundState::Closed)
        ticker_.stop();
    else if (!ticker_.isActive())
        ticker_.start();
}

} // namespace velkaram
