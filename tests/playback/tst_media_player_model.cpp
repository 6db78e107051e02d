// The on-demand player's logic against real libmpv (no picture, no sound) and real media
// from the stand-in service: the single resume slot, the resume question, completion,
// errors, the overlay's controls, and the duration text.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "playback/MediaPlayerScreenModel.h"
#include "PlayerTestSupport.h"
#include "ScreenHarness.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <limits>

namespace {
const QString kLink = QStringLiteral("link");
const QString kResume = QStringLiteral("resume");

// The slot as a start after a crash would find it on disk: the second stored for `url`, 0
// when the slot holds another address or nothing.
int secondOnDisk(const ScreenHarness &harness, const QString &url)
{
    const Preferences onDisk(harness.dataDir());
    return onDisk.text(kLink) == url ? onDisk.integer(kResume).value_or(0) : 0;
}
} // namespace

class TestMediaPlayerModel : public ServiceTest
{
    Q_OBJECT

    std::unique_ptr<MediaPlayerScreenModel> openVideo(const QString &url)
    {
        auto model = makeSilentModel<MediaPlayerScreenModel>();
        model->setUrl(url);
        model->start();
        return model;
    }

public:
    TestMediaPlayerModel() : ServiceTest(QStringLiteral(KOLMIRA_MEDIA_DIR)) {}

private slots:
    void formatDuration_data()
    {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<QString>("text");
        const qint64 second = 1'000'000;
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("just under a second") << second - 1 << "00:00";
        QTest::newRow("65 s") << 65 * second << "01:05";
        QTest::newRow("59:59") << (59 * 60 + 59) * second << "59:59";
        QTest::newRow("one hour") << 3600 * second << "01:00:00";
        QTest::newRow("3725 s") << 3725 * second << "01:02:05";
        QTest::newRow("100 hours") << 100 * 3600 * second << "100:00:00";
    }
    void formatDuration()
    {
        QFETCH(qint64, microseconds);
        QFETCH(QString, text);
        QCOMPARE(::formatDuration(microseconds), text);
    }

    void trustsWhatTheServiceClientTrusts()
    {
        ScreenHarness harness(service);
        auto model = makeSilentModel<MediaPlayerScreenModel>();
        QVERIFY(::trustsWhatTheServiceClientTrusts(*model->player(), service));
    }

    // A first play stores nothing up to 5 s, then the address and the whole second.
    void firstPlayStoresTheSlotFromSixSeconds()
    {
        ScreenHarness harness(service);
        Preferences &preferences = harness.context().preferences;
        const QString url = media("vod/index.m3u8");
        auto model = openVideo(url);
        QCOMPARE(model->player()->hardwareDecoding(), true);
        QSignalSpy question(model.get(), &MediaPlayerScreenModel::resumeQuestionOpenChanged);

        QVERIFY(reaches(*model->player(), 5.2));
        QVERIFY(model->player()->position() < 6);
        QVERIFY(!preferences.text(kLink));
        QVERIFY(!preferences.integer(kResume));

        QVERIFY(reaches(*model->player(), 7.2, 5000));
        QCOMPARE(preferences.text(kLink), url);
        const int stored = preferences.integer(kResume).value_or(-1);
        QVERIFY2(stored == int(model->player()->position()), qPrintable(QString::number(stored)));
        QVERIFY(question.isEmpty());
    }

    // Reopening the address asks at 5 s; "Resume" seeks to the second read at opening even
    // though playback behind the question has overwritten it. "Start Over" goes on, and the
    // next opening asks again for where that play was left.
    void reopeningAsksAtFiveSeconds_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::newRow("Resume") << true;
        QTest::newRow("Start Over") << false;
    }
    void reopeningAsksAtFiveSeconds()
    {
        QFETCH(bool, resume);
        ScreenHarness harness(service);
        Preferences &preferences = harness.context().preferences;
        const QString url = media("movie.mp4");
        preferences.setText(kLink, url);
        preferences.setInteger(kResume, 20);

        auto model = openVideo(url);
        QSignalSpy question(model.get(), &MediaPlayerScreenModel::resumeQuestionOpenChanged);
        QVERIFY(QTest::qWaitFor([&] { return model->resumeQuestionOpen(); }, 15000));
        const double askedAt = model->player()->position();
        QVERIFY2(askedAt >= 5 && askedAt < 6, qPrintable(QString::number(askedAt)));
        QTRY_COMPARE_WITH_TIMEOUT(preferences.integer(kResume).value_or(-1), 6, 3000);

        if (resume) {
            model->resume();
            QVERIFY(!model->resumeQuestionOpen());
            QTRY_VERIFY(model->player()->position() >= 20 && model->player()->position() < 22);
            QCOMPARE(question.size(), 2); // opened once, closed once
            return;
        }
        model->startOver();
        QVERIFY(!model->resumeQuestionOpen());
        QVERIFY(reaches(*model->player(), 8.2, 5000));
        QVERIFY(model->player()->position() < 9.5); // not sought
        QCOMPARE(question.size(), 2);
        model.reset(); // leaving stores nothing more
        QCOMPARE(preferences.integer(kResume).value_or(-1), 8);

        model = openVideo(url);
        QVERIFY(QTest::qWaitFor([&] { return model->resumeQuestionOpen(); }, 15000));
        model->resume();
        QTRY_VERIFY(model->player()->position() >= 8 && model->player()->position() < 10);
    }

    // One slot for the application: the video played last owns it.
    void anotherVideoTakesOverTheSlot()
    {
        ScreenHarness harness(service);
        Preferences &preferences = harness.context().preferences;
        const QString a = media("movie.mp4");
        const QString b = media("vod/index.m3u8");
        preferences.setText(kLink, a);
        preferences.setInteger(kResume, 30);

        auto model = openVideo(b);
        QVERIFY(reaches(*model->player(), 6.3));
        QCOMPARE(preferences.text(kLink), b);
        QCOMPARE(preferences.integer(kResume).value_or(-1), 6);
        QVERIFY(model->resumeQuestionOpen() == false);

        model = openVideo(a);
        QSignalSpy question(model.get(), &MediaPlayerScreenModel::resumeQuestionOpenChanged);
        QVERIFY(reaches(*model->player(), 6.3));
        QTest::qWait(100);
        QVERIFY(question.isEmpty());
        QCOMPARE(preferences.text(kLink), a);
    }

    // Playing to the end empties the slot, and it stays empty.
    void completionClearsTheSlot()
    {
        ScreenHarness harness(service);
        Preferences &preferences = harness.context().preferences;
        const QString url = media("vod/index.m3u8");
        preferences.setText(kLink, url);
        preferences.setInteger(kResume, 30);
        LogCapture log;

        auto model = openVideo(url);
        QVERIFY(reaches(*model->player(), 0.5));
        model->player()->seek(37);
        QVERIFY(QTest::qWaitFor([&] { return log.contains("Video completed"); }, 15000));
        QVERIFY(!preferences.text(kLink));
        QVERIFY(!preferences.integer(kResume));
        QTest::qWait(1000);
        QVERIFY(!preferences.text(kLink));
        QVERIFY(!preferences.integer(kResume));
    }

    // A stream may claim any time position: beyond an integer's range the resume slot holds
    // the range's end, and a position that is not a number (or far below 0) stores nothing.
    // The slider's value is range-checked alike.
    void extremePositions_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("stored"); // -1: nothing stored
        const int most = std::numeric_limits<int>::max();
        QTest::newRow("beyond 32 bits") << 3e9 << most;
        QTest::newRow("1e300") << 1e300 << most;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << most;
        QTest::newRow("far below zero") << -3e9 << -1;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << -1;
    }
    void extremePositions()
    {
        QFETCH(double, seconds);
        QFETCH(int, stored);
        ScreenHarness harness(service);
        Preferences &preferences = harness.context().preferences;
        auto model = openVideo(media("vod/index.m3u8"));
        emit model->player()->positionChanged(seconds);
        QCOMPARE(preferences.integer(kResume).value_or(-1), stored);
        model->seekMoved(seconds * 1000);
    }

    // Playing, the disk gets the slot every 15 s, not every second: a crash loses at most the
    // last 15 s of it.
    void slotReachesTheDiskEveryFifteenSeconds()
    {
        ScreenHarness harness(service);
        const QString url = media("movie.mp4");
        auto model = openVideo(url);
        const MpvPlayer &player = *model->player();
        const int savedEvery = MediaPlayerScreenModel::kSlotSaveMs / 1000;
        int writes = 0;
        int onDisk = 0;
        int worstLoss = 0;
        QElapsedTimer playing;
        playing.start();
        while (player.position() < 2 * savedEvery + 2 && playing.elapsed() < 60'000) {
            QTest::qWait(100);
            const int now = secondOnDisk(harness, url);
            writes += now != onDisk;
            onDisk = now;
            worstLoss = std::max(worstLoss, int(player.position()) - onDisk);
        }
        const double played = player.position();
        qInfo().noquote() << QStringLiteral("%1 writes of the slot in %2 s of playback: %3 a minute; at most %4 s lost")
                                 .arg(writes)
                                 .arg(played, 0, 'f', 1)
                                 .arg(writes * 60 / played, 0, 'f', 1)
                                 .arg(worstLoss);
        QVERIFY(played >= 2 * savedEvery + 2);
        QVERIFY2(writes >= 2 && writes <= int(played) / savedEvery + 1, qPrintable(QString::number(writes)));
        // A whole second of slack: the slot holds whole seconds.
        QVERIFY2(worstLoss <= savedEvery + 1, qPrintable(QString::number(worstLoss)));
    }

    // Pausing, a playback error and closing send the slot to disk at once.
    void slotReachesTheDiskAtOnceWhenPlaybackStops_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("pause") << "pause";
        QTest::newRow("playback error") << "error";
        QTest::newRow("closing") << "close";
    }
    void slotReachesTheDiskAtOnceWhenPlaybackStops()
    {
        QFETCH(QString, stop);
        ScreenHarness harness(service);
        const Preferences &preferences = harness.context().preferences;
        const QString url = media("movie.mp4");
        auto model = openVideo(url);
        QVERIFY(reaches(*model->player(), 7.2));
        QCOMPARE(secondOnDisk(harness, url), 0); // the first save is due at 15 s

        if (stop == "pause") {
            model->togglePlayPause();
            QTRY_VERIFY(model->player()->paused());
        } else if (stop == "error") {
            emit model->player()->errorOccurred(QStringLiteral("Connection reset"));
        } else {
            const int second = preferences.integer(kResume).value_or(-1);
            model.reset();
            QTRY_COMPARE_WITH_TIMEOUT(secondOnDisk(harness, url), second, 2000);
            return;
        }
        const int second = preferences.integer(kResume).value_or(-1);
        QVERIFY2(second >= 7, qPrintable(QString::number(second)));
        QTRY_COMPARE_WITH_TIMEOUT(secondOnDisk(harness, url), second, 2000);
    }

    // The overlay's buttons and slider drive the player; the play/pause flag is the button's.
    void overlayControlsDriveThePlayer()
    {
        ScreenHarness harness(service);
        auto model = openVideo(media("movie.mp4"));
        MpvPlayer &player = *model->player();
        QVERIFY(reaches(player, 1));

        model->jumpForward();
        QTRY_VERIFY(player.position() >= 31 && player.position() < 33);
        model->jumpBackward();
        QTRY_VERIFY(player.position() < 4);

        model->togglePlayPause();
        QVERIFY(model->paused());
        QTRY_VERIFY(player.paused());
        model->togglePlayPause();
        QVERIFY(!model->paused());
        QTRY_VERIFY(!player.paused());

        model->seekStarted();
        QTRY_VERIFY(player.paused());
        model->seekMoved(20'000.7);
        QTRY_VERIFY(qAbs(player.position() - 20) < 0.1);
        QCOMPARE(model->positionText(), QString("00:20"));
        QCOMPARE(model->durationText(), QString("00:40"));
        model->seekFinished();
        QTRY_VERIFY(!player.paused());
        QVERIFY(!model->paused()); // the slider leaves the button's flag alone
        QVERIFY(reaches(player, 20.5, 3000));
    }

    // The overlay hides on the fourth tick after the last click on the video; Back hides
    // it first.
    void overlayCountdown()
    {
        ScreenHarness harness(service);
        MediaPlayerScreenModel model;
        LogCapture log;
        QVERIFY(!model.overlayShown());
        model.videoActivated();
        QVERIFY(model.overlayShown());
        QCOMPARE(model.hideCountdown(), 3);
        QSignalSpy ticks(&model, &MediaPlayerScreenModel::hideCountdownChanged);
        QTRY_COMPARE_WITH_TIMEOUT(model.hideCountdown(), 0, 3500);
        QCOMPARE(ticks.size(), 3);
        QVERIFY(model.overlayShown());
        QTRY_VERIFY_WITH_TIMEOUT(!model.overlayShown(), 1500);
        QVERIFY(log.contains("Timer completed!"));

        model.videoActivated();
        QVERIFY(model.backAction());
        QVERIFY(!model.overlayShown());
        QVERIFY(!model.backAction()); // now Back leaves
    }

    void errorsAreLoggedOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/movie.mp4";
        QTest::newRow("no scheme") << "/etc/hostname";
        QTest::newRow("missing on the service") << "missing.mp4";
    }
    void errorsAreLoggedOnly()
    {
        QFETCH(QString, url);
        if (url == "missing.mp4")
            url = media(url);
        ScreenHarness harness(service);
        LogCapture log;
        auto model = openVideo(url);
        QVERIFY(QTest::qWaitFor([&] { return log.anyStartsWith("Player Error: "); }, 10000));
        QCOMPARE(model->buffering(), false);
        QVERIFY(!harness.context().preferences.text(kLink));
    }
};

QTEST_MAIN(TestMediaPlayerModel)
#include "tst_media_player_model.moc"
