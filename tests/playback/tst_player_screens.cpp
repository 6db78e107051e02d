// The two player screens in the real application window with real video (xcb under a
// virtual X server), opened through the content gate and worked with keys and clicks: the
// overlay and its countdown, Back, the resume question, the standard player keys, and the
// live screen's strip.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "ScreenHarness.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

class TestPlayerScreens : public ServiceTest
{
    Q_OBJECT
    std::unique_ptr<ScreenHarness> harness;
    MpvPlayer *player = nullptr;

    // A premium account on the profile page opens a stream through the gate; no sound.
    bool play(const QString &contentType, const QString &url, const QString &header = {})
    {
        harness->store().setValue("isPremium", QString("1"));
        if (!harness->open("/profile"))
            return false;
        harness->app().checkAndGo(header, "Demo Movie", "m3u8", contentType, url);
        const QString screen = contentType == "vod" ? "MediaPlayerScreen" : "LivePlayerScreen";
        QObject *model = harness->find<QObject>(contentType == "vod" ? "mediaPlayerModel" : "livePlayerModel");
        player = model ? model->property("player").value<MpvPlayer *>() : nullptr;
        if (!player)
            return false;
        player->setAudioOutput(false);
        return harness->waitForScreen(screen);
    }
    bool overlayShown() const { return harness->item("overlay")->isVisible(); }
    // A click on the picture away from the overlay's controls.
    void clickVideo()
    {
        QTest::mouseClick(harness->window(), Qt::LeftButton, {},
                          QPoint(harness->window()->width() / 4, harness->window()->height() / 2));
    }
    // Any key, media keys included (QTest's own key clicks know letters and the usual keys only).
    void press(int key)
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(harness->window(), &event);
        }
    }
    QString label() const { return harness->find<QObject>("playerKeys")->property("label").toString(); }

public:
    TestPlayerScreens() : ServiceTest(QStringLiteral(KOLMIRA_MEDIA_DIR)) {}
    static void initMain() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

private slots:
    void init()
    {
        ServiceTest::init();
        harness = std::make_unique<ScreenHarness>(service);
    }
    void cleanup()
    {
        player = nullptr;
        harness.reset();
    }

    // Enter on the video area, or a click on it, shows the overlay; it hides 4 s later.
    void overlayShowsAndHidesFourSecondsLater_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("Enter") << false;
        QTest::newRow("click") << true;
    }
    void overlayShowsAndHidesFourSecondsLater()
    {
        QFETCH(bool, click);
        QVERIFY(play("vod", media("vod/index.m3u8")));
        QCOMPARE(harness->focusedName(), QString("videoArea"));
        QVERIFY(!overlayShown());

        QElapsedTimer clock;
        clock.start();
        if (click)
            clickVideo();
        else
            harness->press(Qt::Key_Return);
        QVERIFY(overlayShown());
        QVERIFY(harness->item("playPauseButton")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!overlayShown(), 10000);
        const qint64 shownMs = clock.elapsed();
        // Four seconds; the upper bound only says the countdown ran once (not restarted),
        // with room for a loaded machine.
        QVERIFY2(shownMs >= 3800 && shownMs < 7500, qPrintable(QString::number(shownMs)));
    }

    // A second click hides the overlay at once; the countdown then runs out harmlessly.
    void secondClickHidesAtOnce()
    {
        QVERIFY(play("vod", media("vod/index.m3u8")));
        LogCapture log;
        clickVideo();
        QVERIFY(overlayShown());
        QTest::qWait(500);
        clickVideo();
        QVERIFY(!overlayShown());
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("Timer completed!"), 6000);
        QVERIFY(!overlayShown());
        QCOMPARE(harness->focusedName(), QString("videoArea"));
    }

    // Back (and the media Stop key, which leaves like Back) hides the overlay first.
    void backHidesTheOverlayBeforeLeaving_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("remote Back") << int(Qt::Key_Back);
        QTest::newRow("media Stop") << int(Qt::Key_MediaStop);
    }
    void backHidesTheOverlayBeforeLeaving()
    {
        QFETCH(int, key);
        QVERIFY(play("vod", media("vod/index.m3u8")));
        harness->press(Qt::Key_Return);
        QVERIFY(overlayShown());
        // Into the overlay's controls: the focus follows the arrows.
        harness->press(Qt::Key_Down);
        QVERIFY(harness->focusedName() != "videoArea");

        press(key);
        QVERIFY(!overlayShown());
        QCOMPARE(harness->currentScreenName(), QString("MediaPlayerScreen"));
        QCOMPARE(harness->focusedName(), QString("videoArea"));
        press(key);
        QVERIFY(harness->waitForScreen("ProfileScreen"));
        QCOMPARE(harness->depth(), 1);
    }

    // The same address opened again asks at 5 s; Enter on the focused "Resume" seeks.
    // The question is asked over the playing video; Enter on Resume goes to the stored
    // second, Back answers Start Over (playback goes on from the start); either way the
    // player stays and the focus returns to the video.
    void resumeQuestion_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("resumes");
        QTest::newRow("Enter on Resume") << int(Qt::Key_Return) << true;
        QTest::newRow("Back") << int(Qt::Key_Escape) << false;
    }
    void resumeQuestion()
    {
        QFETCH(int, key);
        QFETCH(bool, resumes);
        const QString url = media("movie.mp4");
        harness->context().preferences.setText("link", url);
        harness->context().preferences.setInteger("resume", 20);
        QVERIFY(play("vod", url));
        QTRY_VERIFY_WITH_TIMEOUT(harness->dialogOpen("resumeDialog"), 15000);
        QVERIFY(player->position() >= 5);
        QTRY_COMPARE(harness->focusedName(), QString("resumeButton"));
        // The player's keys leave an open dialog alone: no mute now, nor once it would have
        // come through the player.
        harness->press(Qt::Key_M);
        QCOMPARE(label(), QString());
        QTest::qWait(500);
        QCOMPARE(player->muted(), false);

        harness->press(Qt::Key(key));
        QTRY_VERIFY(!harness->dialogOpen("resumeDialog"));
        if (resumes)
            QTRY_VERIFY(player->position() >= 20 && player->position() < 22);
        QTest::qWait(500);
        QCOMPARE(player->position() >= 20, resumes);
        QCOMPARE(harness->currentScreenName(), QString("MediaPlayerScreen"));
        QCOMPARE(harness->focusedName(), QString("videoArea"));
    }

    // The standard controls' keys; Space pauses even while a button has the focus.
    void standardKeys()
    {
        QVERIFY(play("vod", media("movie.mp4")));
        QVERIFY(reaches(*player, 1.5));

        harness->press(Qt::Key_Space);
        QTRY_VERIFY(player->paused());
        press(Qt::Key_MediaTogglePlayPause);
        QTRY_VERIFY(!player->paused());

        harness->press(Qt::Key_Return); // overlay
        harness->press(Qt::Key_Right);
        QCOMPARE(harness->focusedName(), QString("jumpForwardButton"));
        const double at = player->position();
        harness->press(Qt::Key_Space);
        QTRY_VERIFY(player->paused());
        QVERIFY(player->position() < at + 2); // the focused jump was not clicked
        harness->press(Qt::Key_Space);
        QTRY_VERIFY(!player->paused());

        const double before = player->position();
        harness->press(Qt::Key_L);
        QTRY_VERIFY(player->position() >= before + 9.5);
        const double after = player->position();
        harness->press(Qt::Key_J);
        QTRY_VERIFY(player->position() < after - 8);

        harness->press(Qt::Key_M);
        QTRY_VERIFY(player->muted());
        QCOMPARE(label(), QString("Sound off"));
        harness->press(Qt::Key_M);
        QTRY_VERIFY(!player->muted());

        harness->press(Qt::Key_A);
        QVERIFY2(label().startsWith("Audio: "), qPrintable(label()));
        harness->press(Qt::Key_S);
        QVERIFY2(label().startsWith("Subtitles: "), qPrintable(label()));
        QTRY_COMPARE_WITH_TIMEOUT(label(), QString(), 3000);

        // The progress line shows what is buffered ahead of what played.
        QQuickItem *line = harness->item("progressLine");
        QVERIFY(line->isVisible());
        QTRY_VERIFY(harness->item("bufferedRange")->width() > line->width() * player->position() / player->duration());

        harness->press(Qt::Key_F);
        QTRY_COMPARE(harness->window()->visibility(), QWindow::FullScreen);
        harness->press(Qt::Key_F);
        QTRY_VERIFY(harness->window()->visibility() != QWindow::FullScreen);
    }

    // Either player shows the picture in a 16:9 frame as large as fits the window,
    // centred, whatever the window's shape.
    void pictureKeepsASixteenByNineFrame_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("frame");
        for (const QString type : {"vod", "live"}) {
            QTest::addRow("%s, 16:9", qPrintable(type)) << type << QSize(1280, 720) << QRectF(0, 0, 1280, 720);
            QTest::addRow("%s, taller", qPrintable(type)) << type << QSize(800, 800) << QRectF(0, 175, 800, 450);
            QTest::addRow("%s, wider", qPrintable(type)) << type << QSize(1600, 630) << QRectF(240, 0, 1120, 630);
        }
    }
    void pictureKeepsASixteenByNineFrame()
    {
        QFETCH(QString, contentType);
        QFETCH(QSize, window);
        QFETCH(QRectF, frame);
        QVERIFY(play(contentType, media("vod/index.m3u8")));
        harness->window()->resize(window);
        QQuickItem *picture = harness->item("videoPicture");
        QVERIFY(picture);
        const auto inWindow
            = [picture] { return picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height())); };
        QTRY_COMPARE(inWindow(), frame);
        // The picture itself shows in that frame, under the screen's other items: the
        // middle half of the frame is mostly not black.
        const QRect middle
            = frame.adjusted(frame.width() / 4, frame.height() / 4, -frame.width() / 4, -frame.height() / 4).toRect();
        const auto colouredShare = [&] {
            const QImage shot = harness->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
            qint64 coloured = 0;
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    coloured += qGray(shot.pixel(x, y)) >= 24;
            return double(coloured) / (double(middle.width()) * middle.height());
        };
        QTRY_VERIFY_WITH_TIMEOUT(colouredShare() > 0.5, 10000);
    }

    // The live screen plays the protected stream with its header, shows "LIVE" and the
    // back button, takes no jumps, and leaves with Enter on its back button.
    void liveScreen()
    {
        const QString header = "{\"Referer\":\"https://stream.kolmira.test/\"}";
        QVERIFY(play("live", media("protected/index.m3u8"), header));
        QVERIFY(reaches(*player, 2));
        QTRY_VERIFY(!harness->item("bufferingSpinner")->isVisible());
        QVERIFY(harness->item("liveBadge")->isVisible());
        QCOMPARE(harness->focusedName(), QString("backButton"));

        const double before = player->position();
        harness->press(Qt::Key_L);
        QTest::qWait(300);
        QVERIFY(player->position() < before + 2);

        harness->press(Qt::Key_Space);
        QTRY_VERIFY(player->paused());
        harness->press(Qt::Key_Return);
        QVERIFY(harness->waitForScreen("ProfileScreen"));
    }
};

QTEST_MAIN(TestPlayerScreens)
#include "tst_player_screens.moc"
