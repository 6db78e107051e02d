// The home marquee's strip window: shown only while the home screen is settled and nothing
// covers the band, hidden with the window, never in the way of the keyboard, and drawing
// what the window itself draws there. On a virtual X server, where it is a real child window.
#include "ServiceTest.h"
#include "ScreenHarness.h"
#include "marquee/MarqueeStrip.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>

class TestMarqueeStrip : public ServiceTest
{
    Q_OBJECT

    static MarqueeStrip *strip(ScreenHarness &screen) { return screen.find<MarqueeStrip>("marqueeStrip"); }
    static QQuickItem *marquee(ScreenHarness &screen) { return screen.item("marquee"); }
    // The strip window draws the marquee, and the window's own marquee stands still.
    static bool stripDraws(ScreenHarness &screen)
    {
        MarqueeStrip *s = strip(screen);
        return s && s->drawing() && s->stripWindow()->isVisible() && !marquee(screen)->property("running").toBool();
    }
    // The window draws the marquee itself, and the strip window is gone and still.
    static bool sceneDraws(ScreenHarness &screen)
    {
        MarqueeStrip *s = strip(screen);
        return s && !s->running() && !s->stripWindow()->isVisible() && marquee(screen)->property("running").toBool();
    }
    // Largest difference of a colour channel between two pictures of the same size.
    static int largestDifference(const QImage &a, const QImage &b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                largest = std::max(
                    {largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            }
        return largest;
    }

private slots:
    // Settled home screen: the strip window draws; another screen pushed over it, a dialog
    // over it or the window hidden: the window's own marquee draws and the strip window is
    // hidden; each time back, the strip window again. A notification at the bottom leaves it.
    void shownOnlyOverTheSettledUncoveredHomeScreen()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(stripDraws(screen));

        screen.app().navigate("/movie");
        QVERIFY(sceneDraws(screen) || !strip(screen)->drawing()); // at once: the transition draws
        QVERIFY(screen.waitForScreen(ScreenHarness::screenName("/movie")));
        QTRY_VERIFY(sceneDraws(screen));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QTRY_VERIFY(stripDraws(screen));

        screen.app().premiumDialog();
        QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        QTRY_VERIFY(sceneDraws(screen));
        screen.press(Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialogOpen("premiumDialog"));
        QTRY_VERIFY(stripDraws(screen));

        screen.app().showAppToast("Saved");
        QTRY_COMPARE(screen.toast(), QString("Saved"));
        QVERIFY(stripDraws(screen));

        screen.window()->hide();
        QTRY_VERIFY(sceneDraws(screen) || (!strip(screen)->running() && !strip(screen)->stripWindow()->isVisible()));
        screen.window()->show();
        QTRY_VERIFY(stripDraws(screen));
    }

    // While the strip window shows, the window itself draws no frame, the keyboard stays with
    // it and its home screen, and the strip window follows a change of the window's size.
    void keysReachTheHomeScreenAndTheStripFollowsTheWindow()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(stripDraws(screen));
        QTest::qWait(500); // the focus frame's fade-in
        QSignalSpy frames(screen.window(), &QQuickWindow::frameSwapped);
        QTest::qWait(1000);
        QCOMPARE(frames.size(), 0);
        QCOMPARE(QGuiApplication::focusWindow(), screen.window());
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("button1"));
        screen.press(Qt::Key_Up);
        screen.press(Qt::Key_Right);
        QVERIFY(screen.focusedName().startsWith("button"));
        QVERIFY(stripDraws(screen));
        QCOMPARE(QGuiApplication::focusWindow(), screen.window());

        screen.window()->resize(1000, 600);
        QTRY_COMPARE(screen.window()->width(), 1000);
        QTRY_VERIFY(stripDraws(screen) && strip(screen)->stripWindow()->width() == 1000);
        QCOMPARE(strip(screen)->stripWindow()->geometry(),
                 strip(screen)->mapRectToScene(strip(screen)->boundingRect()).toAlignedRect());
    }

    // A new window's first frames hold the UI thread: the strip window shows only once the
    // settled home screen has had no key for a second, and keys on it leave it be.
    void showsOnlyAfterAQuietSecond()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        MarqueeStrip *s = strip(screen);
        QElapsedTimer pressing;
        pressing.start();
        // Longer than the strip would take without keys; checked only where the gap since the
        // last key was well under the second (a loaded machine may stall between them).
        for (Qt::Key key = Qt::Key_Right; pressing.elapsed() < 3000;
             key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right) {
            QElapsedTimer sincePress;
            screen.press(key);
            sincePress.start();
            QTest::qWait(250);
            if (sincePress.elapsed() < 800)
                QVERIFY(!s->running());
        }
        QTRY_VERIFY(stripDraws(screen));
        screen.press(Qt::Key_Right);
        QTest::qWait(100);
        QVERIFY(stripDraws(screen));
    }

    // The strip window's pixels are the window's own there: the text at the same place of
    // its motion over the same backdrop, whichever control has the focus (nothing under the
    // band changes on a key).
    void drawsWhatTheWindowDraws()
    {
        service.setFault({"/api/sub/setting/all", 0, 200,
                          R"({"status":"success","message":"","setting":{"general":{"home_marquee_text":)"
                          R"("Tonight 20:45 - Yangon United v Shan United, live in HD | ဘောလုံး"}}})"});
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        screen.window()->resize(1280, 720);
        QTRY_VERIFY(marquee(screen)->property("text").toString().startsWith("Tonight"));
        QTRY_VERIFY(stripDraws(screen));
        MarqueeStrip *s = strip(screen);
        auto *stripMarquee = s->findChild<QQuickItem *>("stripMarquee");
        QVERIFY(stripMarquee);
        QCOMPARE(stripMarquee->window(), s->stripWindow());

        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up}) {
            screen.press(key);
            QTest::qWait(400); // the focus frame's fade
            // Both tickers stopped at the same moment of the motion.
            stripMarquee->setProperty("running", false);
            const qreal clockMs = stripMarquee->property("clockMs").toReal() + 1234.5;
            stripMarquee->setProperty("clockMs", clockMs);
            marquee(screen)->setProperty("clockMs", clockMs);
            const QImage window = screen.window()->grabWindow();
            const QImage stripPixels = s->stripWindow()->grabWindow().convertToFormat(QImage::Format_RGB32);
            const QImage band = window.copy(s->stripWindow()->geometry()).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(stripPixels.size(), band.size());
            // Its own glyph cache samples a few edge pixels of the text a step or three apart.
            QVERIFY2(largestDifference(stripPixels, band) <= 4,
                     qPrintable(QString("largest channel difference %1").arg(largestDifference(stripPixels, band))));
            stripMarquee->setProperty("running", true);
        }
    }
};

QTEST_MAIN(TestMarqueeStrip)
#include "tst_marquee_strip.moc"
