// The program without its video player library (KOLMIRA_MPV_LIBRARY names a file that does
// not exist; the library is loaded once per process, hence a program of its own): both
// player screens open through the content gate and say that the video player is not
// available, Back leaves them, and the other screens still open and load.
#include "ServiceTest.h"
#include "LiveTvScreens.h"
#include "LogCapture.h"
#include "player/MpvLibrary.h"

class TestPlayerUnavailable : public ServiceTest
{
    Q_OBJECT

public:
    static void initMain()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        qputenv("KOLMIRA_MPV_LIBRARY", "/nonexistent/libmpv-missing.so");
    }

private slots:
    void initTestCase()
    {
        ServiceTest::initTestCase();
        LogCapture log;
        QVERIFY(!MpvLibrary::get());
        QVERIFY(log.anyStartsWith("Failed to load the video player library"));
    }

    void playerScreenSaysSo_data()
    {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("screenName");
        QTest::newRow("on demand") << "vod"
                                   << ""
                                   << "MediaPlayerScreen";
        QTest::newRow("live") << "live"
                              << ""
                              << "LivePlayerScreen";
        QTest::newRow("live with headers") << "live"
                                           << R"({"Referer":"https://stream.kolmira.test/"})"
                                           << "LivePlayerScreen";
    }
    void playerScreenSaysSo()
    {
        QFETCH(QString, contentType);
        QFETCH(QString, header);
        QFETCH(QString, screenName);
        LiveTv::LiveTvHarness screen(service);
        screen.signIn();
        screen.store().setValue("isPremium", QString("1"));
        QVERIFY(screen.open("/profile"));
        screen.app().checkAndGo(header, "Demo Movie", "m3u8", contentType,
                                service.mediaUrl("vod/index.m3u8").toString());
        QVERIFY(screen.waitForScreen(screenName));
        QQuickItem *notice = screen.item("playerUnavailable");
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->property("text").toString(), QString("The video player is not available"));

        // Back returns to the profile; a catalogue still opens and shows its tiles.
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("ProfileScreen"));
        QCOMPARE(screen.depth(), 1);
        screen.app().navigate("/movie");
        QVERIFY(screen.waitForScreen("MovieScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(screen.focusedName(), QString("GridItem 0"), 15000);
    }
};

QTEST_MAIN(TestPlayerUnavailable)
#include "tst_player_unavailable.moc"
