/*
 * Drives SoundControl through its command words against real wave files written to a temporary
 * folder, and checks its length, position and StatusUpdate notifications. The files are 300 ms,
 * 600 ms and 3 s long, plus a file that is not a wave at all. The tests cover playing to the end,
 * looping from inside the notification handler, and staying usable after failed commands. They
 * also check that two instances run independently, that a new file name only takes effect at the
 * next open, that stop keeps the position, and that close ends the notifications.
 */
#include "platform/sound/audiologging.h"
#include "platform/sound/soundcontrol.h"
#include "testwave.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using velkaram::SoundControl;

// The Sound control over the real player. No audio server is needed: without
// one GStreamer plays silently with the right timing.
class TestSoundControl : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString short_; // 300 ms
    QString long_;  // 600 ms
    // Stopped in the middle: long enough that a busy machine, whose player
    // reports its position late, still catches it before the end.
    QString longest_; // 3 s

    // Device type and file name are set before "open", and "open" comes before "play". This is the
    // same order the splash uses.
    static void openAndPlay(SoundControl &sound, const QString &file)
    {
        sound.setDeviceType(QStringLiteral("waveaudio"));
        sound.setFileName(file);
        sound.setCommand(QStringLiteral("open"));
        sound.setCommand(QStringLiteral("play"));
    }
    // Counts the notifications that report the end.
    static std::shared_ptr<int> countEnds(SoundControl &sound)
    {
        // The counter is shared with the connected lambda, which lives as long as the sound object
        // and so outlasts this function's frame; a plain local would dangle.
        auto ends = std::make_shared<int>(0);
        QObject::connect(&sound, &SoundControl::StatusUpdate, &sound, [&sound, ends] {
            // The length check keeps a closed instance from counting: once closed it reports
            // length 0 and position 0, which would otherwise be equal.
            if (sound.length() > 0 && sound.position() == sound.length())
                ++*ends;
        });
        return ends;
    }

private slots:
    void initTestCase()
    {
        // What the program does where it starts.
        velkaram::quietAudioLogging();
        QVERIFY(dir_.isValid());
        short_ = dir_.filePath(QStringLiteral("short.wav"));
        long_ = dir_.filePath(QStringLiteral("long.wav"));
        longest_ = dir_.filePath(QStringLiteral("longest.wav"));
        QVERIFY(writeTestWave(short_, 300));
        QVERIFY(writeTestWave(long_, 600));
        QVERIFY(writeTestWave(longest_, 3000));
        QFile garbage(dir_.filePath(QStringLiteral("garbage.wav")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 4000 bytes of the letter g with no wave header, used by the "garbage file" row.
        garbage.write(QByteArray(4000, 'g'));
    }

    void init()
    {
        // The player stays quiet on the terminal, with or without a server.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void playsToTheEnd()
    {
        SoundControl sound;
        auto ends = countEnds(sound);
        QSignalSpy spy(&sound, &SoundControl::StatusUpdate);
        openAndPlay(sound, short_);
        // Length is known as soon as the file is open, and position starts at 0 before any playing
        // has happened.
        QCOMPARE(sound.length(), 300);
        QCOMPARE(sound.position(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(*ends >= 1, 5000);
        QCOMPARE(sound.position(), sound.length());
        QCOMPARE(sound.length(), 300);
        QVERIFY(spy.count() >= 1);
    }

    // The about box loops its track by sending "prev", "play" from its
    // notification handler when the position equals the length.
    void loopsFromTheHandler()
    {
        SoundControl sound;
        int loops = 0;
        bool endAfterLastLoop = false;
        qint64 lowestAfterLoop = -1;
        connect(&sound, &SoundControl::StatusUpdate, this, [&] {
            if (sound.position() == sound.length()) {
                // This is set on every end, so it is true only at the third end, after the second
                // restart; the whole run is roughly 3 × 300 ms.
                endAfterLastLoop = loops == 2;
                if (loops < 2) {
                    ++loops;
                    sound.setCommand(QStringLiteral("prev"));
                    sound.setCommand(QStringLiteral("play"));
                    QCOMPARE(sound.position(), 0);
                }
            } else if (loops > 0) {
                // This records the smallest position reported after a restart. Staying below the
                // length proves that playing actually began again from near the start rather than
                // sitting at the end.
                lowestAfterLoop = lowestAfterLoop < 0 ? sound.position()
                                                      : qMin(lowestAfterLoop, sound.position());
            }
        });
        openAndPlay(sound, short_);
        QTRY_VERIFY_WITH_TIMEOUT(endAfterLastLoop, 8000);
        QCOMPARE(loops, 2);
        QVERIFY(lowestAfterLoop >= 0);
        QVERIFY(lowestAfterLoop < sound.length());
    }

    // A command that cannot be carried out does nothing, and the same
    // instance plays a good file afterwards.
    void failuresLeaveItUsable_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("missing file") << "waveaudio" << "absent.wav" << QStringList{"open", "play"};
        QTest::newRow("garbage file") << "waveaudio" << "garbage.wav" << QStringList{"open", "play"};
        QTest::newRow("play before open") << "waveaudio" << "short.wav" << QStringList{"play", "prev", "stop"};
        QTest::newRow("close when closed") << "waveaudio" << "short.wav" << QStringList{"close", "close"};
        QTest::newRow("other device") << "sequencer" << "short.wav" << QStringList{"open", "play"};
        QTest::newRow("unknown words") << "waveaudio" << "short.wav" << QStringList{"record", "eject"};
    }
    void failuresLeaveItUsable()
    {
        QFETCH(QString, deviceType);
        QFETCH(QString, fileName);
        QFETCH(QStringList, commands);
        SoundControl sound;
        QSignalSpy spy(&sound, &SoundControl::StatusUpdate);
        sound.setDeviceType(deviceType);
        sound.setFileName(dir_.filePath(fileName));
        for (const QString &c : commands)
            sound.setCommand(c);
        // Every row leaves the instance with nothing open, which it reports as length 0 and
        // position 0.
        QCOMPARE(sound.length(), 0);
        QCOMPARE(sound.position(), 0);
        // Queued notifications get a chance to arrive before the count is checked, so none is
        // missed by checking too early.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);

        auto ends = countEnds(sound);
        openAndPlay(sound, short_);
        QTRY_VERIFY_WITH_TIMEOUT(*ends >= 1, 5000);
        QCOMPARE(sound.position(), 300);
    }

    void instancesAreIndependent()
    {
        SoundControl first;
        SoundControl second;
        auto firstEnds = countEnds(first);
        auto secondEnds = countEnds(second);
        // The 3 s track is still playing when the 600 ms one ends, which lets the stop on the
        // first instance be checked against the second's progress.
        openAndPlay(first, longest_);
        openAndPlay(second, long_);
        QTRY_VERIFY_WITH_TIMEOUT(first.position() > 0, 5000);
        first.setCommand(QStringLiteral("stop"));
        const qint64 stoppedAt = first.position();
        QVERIFY(stoppedAt < first.length());

        QTRY_VERIFY_WITH_TIMEOUT(*secondEnds >= 1, 5000);
        QCOMPARE(*firstEnds, 0);
        QCOMPARE(first.position(), stoppedAt);

        second.setCommand(QStringLiteral("close"));
        QCOMPARE(second.length(), 0);
        first.setCommand(QStringLiteral("play"));
        QTRY_VERIFY_WITH_TIMEOUT(*firstEnds >= 1, 8000);
        // After being stopped, play carries the first track on to its full 3000 ms end.
        QCOMPARE(first.position(), 3000);
    }

    void fileNameWaitsForTheNextOpen()
    {
        SoundControl sound;
        auto ends = countEnds(sound);
        sound.setDeviceType(QStringLiteral("waveaudio"));
        sound.setFileName(short_);
        sound.setCommand(QStringLiteral("open"));
        sound.setFileName(long_);
        // The new name is reported at once, but the open track is still the 300 ms one until a
        // close and a new open.
        QCOMPARE(sound.fileName(), long_);
        sound.setCommand(QStringLiteral("play"));
        QTRY_VERIFY_WITH_TIMEOUT(*ends >= 1, 5000);
        QCOMPARE(sound.length(), 300);

        sound.setCommand(QStringLiteral("close"));
        sound.setCommand(QStringLiteral("open"));
        QCOMPARE(sound.length(), 600);
    }

    void stopKeepsThePosition()
    {
        SoundControl sound;
        auto ends = countEnds(sound);
        QSignalSpy spy(&sound, &SoundControl::StatusUpdate);
        openAndPlay(sound, longest_);
        QTRY_VERIFY_WITH_TIMEOUT(sound.position() > 0, 5000);
        sound.setCommand(QStringLiteral("stop"));
        const qint64 stoppedAt = sound.position();
        QVERIFY(stoppedAt < sound.length());
        // Notifications go on while the file is open; the position stays.
        spy.clear();
        // Three notifications after the stop show that the period keeps running while the file
        // stays open.
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, 5000);
        QCOMPARE(sound.position(), stoppedAt);
        QCOMPARE(*ends, 0);
        sound.setCommand(QStringLiteral("play"));
        QTRY_VERIFY_WITH_TIMEOUT(*ends >= 1, 8000);
    }

    void closingEndsTheNotifications()
    {
        auto sound = std::make_unique<SoundControl>();
        QSignalSpy spy(sound.get(), &SoundControl::StatusUpdate);
        openAndPlay(*sound, long_);
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 5000);
        sound->setCommand(QStringLiteral("close"));
        QCOMPARE(sound->length(), 0);
        QCOMPARE(sound->position(), 0);
        // Another instance's track, longer than the notification period,
        // serves as the clock.
        spy.clear();
        SoundControl clock;
        auto ends = countEnds(clock);
        openAndPlay(clock, short_);
        QTRY_VERIFY_WITH_TIMEOUT(*ends >= 1, 5000);
        // The whole 300 ms clock track ends without a single notification from the closed
        // instance.
        QCOMPARE(spy.count(), 0);

        // A closed instance is destroyed without complaint, and so is a
        // playing one.
        openAndPlay(*sound, long_);
        QTRY_VERIFY_WITH_TIMEOUT(sound->position() > 0, 5000);
        // The instance is destroyed in the middle of playback; any warning raised here fails the
        // test through the check set in init.
        sound.reset();
    }
};

QTEST_MAIN(TestSoundControl)
#include "tst_soundcontrol.moc"
