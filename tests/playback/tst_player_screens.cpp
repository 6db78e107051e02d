// The two player screens in the real application window with real video (xcb under a
// virtual X server), opened through the content gate and worked with keys and clicks: the
// overlay and its countdown, Back, the resume question, the standard player keys, and the
// live screen's strip.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "ScreenHarness.h"
#include "playback/MediaPlayerScreenModel.h"
#include "playback/PlayerKeys.h"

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
    // An item of the current screen: shown, and its text (false and "" when it is missing).
    bool visible(const QString &name) const
    {
        const QQuickItem *found = findItem(harness->currentScreen(), name);
        return found && found->isVisible();
    }
    QString text(const QString &name) const
    {
        const QQuickItem *found = findItem(harness->currentScreen(), name);
        return found ? found->property("text").toString() : QString();
    }
    qreal opacity(const QString &name) const
    {
        const QQuickItem *found = findItem(harness->currentScreen(), name);
        return found ? found->opacity() : -1;
    }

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
        harness->press(Qt::Key_Escape); // the overlay hides, the video area has the focus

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

    // Key sequences on the on-demand player, the video paused near its start so that
    // positions compare exactly: where the focus ends, how far the video moved (a seek also
    // shows the new position for a moment) and whether it plays. An arrow that moves the
    // focus never seeks, one Enter on a jump jumps once, and the seeking keys leave the
    // overlay's controls alone.
    void onDemandKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<double>("moved");
        QTest::addColumn<bool>("playing");
        const int enter = Qt::Key_Return;
        const auto row = [](const char *name, QList<int> keys, const char *focus, double moved, bool playing) {
            QTest::newRow(name) << keys << QString(focus) << moved << playing;
        };
        row("Right into the overlay", {enter, Qt::Key_Right}, "jumpForwardButton", 0, false);
        row("Left into the overlay", {enter, Qt::Key_Left}, "jumpBackButton", 0, false);
        row("Down to the seek bar", {enter, Qt::Key_Down}, "seekSlider", 0, false);
        row("Right and back Left", {enter, Qt::Key_Right, Qt::Key_Left}, "playPauseButton", 0, false);
        row("Enter on the forward jump", {enter, Qt::Key_Right, enter}, "jumpForwardButton", 30, false);
        row("L, overlay hidden", {Qt::Key_L}, "videoArea", 10, false);
        row("media Forward, overlay hidden", {Qt::Key_AudioForward}, "videoArea", 10, false);
        row("L on the video area under the overlay", {enter, Qt::Key_L}, "videoArea", 10, false);
        row("L on a focused jump", {enter, Qt::Key_Right, Qt::Key_L}, "jumpForwardButton", 0, false);
        row("media Forward on the seek bar", {enter, Qt::Key_Down, Qt::Key_AudioForward}, "seekSlider", 0, false);
        row("Space", {Qt::Key_Space}, "videoArea", 0, true);
        row("Space on a focused jump", {enter, Qt::Key_Right, Qt::Key_Space}, "jumpForwardButton", 0, true);
        row("media Play/Pause", {Qt::Key_MediaTogglePlayPause}, "videoArea", 0, true);
    }
    void onDemandKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        QFETCH(double, moved);
        QFETCH(bool, playing);
        QVERIFY(play("vod", media("movie.mp4")));
        QVERIFY(reaches(*player, 1));
        player->pause();
        QTRY_VERIFY(player->paused());
        QTest::qWait(300);
        const double before = player->position();
        QVERIFY(!visible("seekOsd"));

        for (int key : keys)
            press(key);
        QCOMPARE(harness->focusedName(), focus);
        QTRY_COMPARE(!player->paused(), playing);
        QTest::qWait(700); // a seek, if one was asked for, lands
        const double at = player->position();
        if (playing)
            QVERIFY2(at >= before && at < before + 2, qPrintable(QString::number(at - before)));
        else
            QVERIFY2(qAbs(at - before - moved) < 0.5, qPrintable(QString::number(at - before)));

        QCOMPARE(visible("seekOsd"), moved != 0);
        if (moved != 0) {
            const QString times = formatDuration(qint64(at * 1e6)) + " / " + formatDuration(40'000'000);
            QCOMPARE(text("seekOsdText"), times);
            QTRY_VERIFY_WITH_TIMEOUT(!visible("seekOsd"), 4000);
        }
    }

    // The end of a video: the controls say so with the position there and a replay
    // control that has the focus; the resume slot is cleared; Enter plays from the start and
    // the focus goes back where it rests. On the live screen the same for a highlight.
    void endOfVideo_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("byKeys"); // past the end with the seeking keys, else played to it
        QTest::addColumn<QString>("resting");
        QTest::newRow("on demand, played") << "vod"
                                           << "movie.mp4" << false << "videoArea";
        QTest::newRow("on demand, sought past") << "vod"
                                                << "vod/index.m3u8" << true << "videoArea";
        QTest::newRow("highlight, played") << "live"
                                           << "movie.mp4" << false << "controlPlayPause";
        QTest::newRow("highlight, sought past") << "live"
                                                << "vod/index.m3u8" << true << "controlPlayPause";
    }
    void endOfVideo()
    {
        QFETCH(QString, contentType);
        QFETCH(QString, url);
        QFETCH(bool, byKeys);
        QFETCH(QString, resting);
        QVERIFY(play(contentType, media(url)));
        QVERIFY(reaches(*player, 1));
        QVERIFY(!visible("endedPanel"));
        if (byKeys) {
            // One jump at a time, as a user presses them, the last one past the end.
            while (!player->endReached() && player->position() < player->duration() - 1) {
                const double before = player->position();
                press(Qt::Key_L);
                QTRY_VERIFY(player->position() > before + 5 || player->endReached());
            }
        } else {
            player->seek(player->duration() - 1.5);
        }
        QTRY_VERIFY_WITH_TIMEOUT(player->endReached(), 10000);
        QTRY_VERIFY(visible("endedPanel"));
        QCOMPARE(harness->focusedName(), QString("replayButton"));
        const QString end = formatDuration(qint64(player->duration() * 1e6));
        QTRY_COMPARE(text("endedTimes"), end + " / " + end);
        if (contentType == "vod") {
            QVERIFY(!harness->context().preferences.text("link"));
            QVERIFY(!harness->context().preferences.integer("resume"));
        }

        harness->press(Qt::Key_Return);
        QTRY_VERIFY(!visible("endedPanel"));
        QTRY_VERIFY(player->position() > 0.5 && player->position() < 5 && !player->paused());
        QCOMPARE(harness->focusedName(), resting);
        QCOMPARE(harness->currentScreenName(), contentType == "vod" ? "MediaPlayerScreen" : "LivePlayerScreen");
    }

    // At the end, Space plays again from the start and Back leaves as always.
    void endOfVideoKeys()
    {
        QVERIFY(play("vod", media("vod/index.m3u8")));
        QVERIFY(reaches(*player, 1));
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT(player->endReached(), 10000);
        harness->press(Qt::Key_Space);
        QTRY_VERIFY(player->position() < 5 && !player->paused() && !player->endReached());
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT(visible("endedPanel"), 10000);
        harness->press(Qt::Key_Escape);
        QVERIFY(harness->waitForScreen("ProfileScreen"));
    }

    // At 1280x720 the subtitles sit under where the overlay's bottom bar goes; while the
    // overlay shows they move above it, whole, and back down once it hides. The subtitles
    // are the only white in the middle of the picture's lowest two fifths (the test picture's bars
    // are coloured; its grey cross and noise lie beside the middle).
    void subtitlesClearTheBottomBar()
    {
#ifdef Q_OS_WIN
        QSKIP("under Wine the Windows libmpv does not take the movie's text subtitle track (see tst_mpv_player)");
#endif
        QVERIFY(play("vod", media("movie.mp4")));
        harness->window()->resize(1280, 720);
        QVERIFY(reaches(*player, 2.5));
        player->pause();
        QTRY_VERIFY(player->paused());
        // The rows from the subtitle's top to its bottom.
        const auto subtitleRows = [this] {
            QTest::qWait(500);
            const QImage shot = harness->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
            int top = -1;
            int bottom = -1;
            // Above the frame drawn around the focused video area.
            for (int y = shot.height() * 3 / 5; y < shot.height() - 8; ++y) {
                for (int x = 500; x < 780; ++x) {
                    if (const QRgb p = shot.pixel(x, y); qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235) {
                        top = top < 0 ? y : top;
                        bottom = y;
                    }
                }
            }
            return std::pair(top, bottom);
        };
        const int barTop = 720 - 16 - 48;
        const auto [hiddenTop, hiddenBottom] = subtitleRows();
        QVERIFY2(hiddenBottom > barTop, qPrintable(QString::number(hiddenBottom)));

        harness->press(Qt::Key_Return);
        QVERIFY(overlayShown());
        const auto [shownTop, shownBottom] = subtitleRows();
        QVERIFY(overlayShown());
        QVERIFY2(shownBottom < barTop, qPrintable(QString::number(shownBottom)));
        QVERIFY2(
            qAbs((shownBottom - shownTop) - (hiddenBottom - hiddenTop)) <= 2,
            qPrintable(QString("%1-%2 against %3-%4").arg(shownTop).arg(shownBottom).arg(hiddenTop).arg(hiddenBottom)));

        QTRY_VERIFY_WITH_TIMEOUT(!overlayShown(), 6000);
        QCOMPARE(subtitleRows(), std::pair(hiddenTop, hiddenBottom));
    }

    // Key sequences on the live screen: the focus starts on its controls, so Enter pauses
    // and never leaves; the back button is one Up away and leaves with Enter. A source with
    // a duration (a highlight) seeks by key and shows a seek bar; a live one does neither.
    void liveKeys_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<double>("moved");
        const auto row
            = [](const char *name, const char *source, QList<int> keys, bool stays, bool paused, double moved) {
                  QTest::newRow(name) << QString(source) << keys << stays << paused << moved;
              };
        const int enter = Qt::Key_Return;
        row("Enter pauses", "vod/live.m3u8", {enter}, true, true, 0);
        row("Enter twice plays", "vod/live.m3u8", {enter, enter}, true, false, 0);
        row("Space pauses", "vod/live.m3u8", {Qt::Key_Space}, true, true, 0);
        row("L on a live stream", "vod/live.m3u8", {Qt::Key_L}, true, false, 0);
        row("L on a highlight", "vod/index.m3u8", {Qt::Key_L}, true, false, 10);
        row("Up, Enter on the back button", "vod/live.m3u8", {Qt::Key_Up, enter}, false, false, 0);
        row("Back", "vod/index.m3u8", {Qt::Key_Escape}, false, false, 0);
    }
    void liveKeys()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, keys);
        QFETCH(bool, stays);
        QFETCH(bool, paused);
        QFETCH(double, moved);
        QVERIFY(play("live", media(source)));
        QVERIFY(reaches(*player, player->position() + 0.5));
        QCOMPARE(harness->focusedName(), QString("controlPlayPause"));
        QTRY_COMPARE(opacity("liveControlBar"), 1.0);
        QVERIFY(visible("clock"));
        QVERIFY(visible("volumeText"));
        QCOMPARE(visible("seekSlider"), source == "vod/index.m3u8");
        const double before = player->position();

        for (int key : keys)
            press(key);
        if (!stays) {
            QVERIFY(harness->waitForScreen("ProfileScreen"));
            return;
        }
        QTest::qWait(700);
        QCOMPARE(harness->currentScreenName(), QString("LivePlayerScreen"));
        QCOMPARE(player->paused(), paused);
        QCOMPARE(text("streamState"), paused ? "Paused" : "Playing");
        const double at = player->position();
        QVERIFY2(at >= before + moved && at < before + moved + 2.5, qPrintable(QString::number(at - before)));
        QCOMPARE(visible("seekOsd"), moved != 0);
    }

    // Without a key the live controls fade out after a few seconds; the next arrow or Enter
    // only brings them back, and the one after that acts.
    void liveControlsHideWithoutAKey()
    {
        QVERIFY(play("live", media("vod/index.m3u8")));
        QTRY_COMPARE(opacity("liveControlBar"), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(opacity("liveControlBar"), 0.0, PlayerKeys::kActiveMs + 3000);
        QVERIFY(!player->paused());
        harness->press(Qt::Key_Return);
        QTRY_COMPARE(opacity("liveControlBar"), 1.0);
        QVERIFY(!player->paused());
        harness->press(Qt::Key_Return);
        QTRY_VERIFY(player->paused());
        QCOMPARE(harness->currentScreenName(), QString("LivePlayerScreen"));
        // Paused, they stay.
        QTest::qWait(PlayerKeys::kActiveMs + 1000);
        QCOMPARE(opacity("liveControlBar"), 1.0);
    }

    // The live screen plays the protected stream with its header and shows "LIVE" and the
    // back button.
    void liveScreen()
    {
        const QString header = "{\"Referer\":\"https://stream.kolmira.test/\"}";
        QVERIFY(play("live", media("protected/index.m3u8"), header));
        QVERIFY(reaches(*player, 2));
        QTRY_VERIFY(!visible("bufferingSpinner"));
        QVERIFY(visible("liveBadge"));
        QVERIFY(visible("backButton"));
    }
};

QTEST_MAIN(TestPlayerScreens)
#include "tst_player_screens.moc"
