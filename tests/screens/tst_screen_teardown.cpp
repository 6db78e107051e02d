// Closed screens leave nothing behind: every object a screen made goes with it, also when
// it closes while its grid is still building tiles. Objects are counted by class over the
// whole process (ObjectCensus), after the script engine's garbage and deferred deletes.
#include "ObjectCensus.h"
#include "SerieScreens.h"
#include "ServiceTest.h"

using namespace SerieScreens;

namespace {
const bool censusInstalled = (ObjectCensus::install(), true); // before the first object
}

class TestScreenTeardown : public ServiceTest
{
    Q_OBJECT

    static int live(ScreenHarness &screen, const char *type)
    {
        qmlEngine(screen.window())->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ObjectCensus::count().value(type);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(censusInstalled);
        ServiceTest::initTestCase();
    }

    // The series catalogue opened from the home screen and closed with Back, at once or
    // after a few rows (the grid building the tiles of its cache buffer): none of its tiles
    // stays. A leftover tile came now and then, so the closing is repeated.
    void closedCatalogueLeavesNoTile()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(screen.open("/home"));
        // The start-up notices are closed as they come; they would take Back.
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(100);
            if (QObject *popup = screen.anyOpenPopup())
                QMetaObject::invokeMethod(popup, "close");
        }
        for (int round = 0; round < 12; ++round) {
            screen.app().navigate("/serie");
            QVERIFY(screen.waitForScreen("SerieScreen"));
            const int rows = round % 4;
            if (rows > 0)
                QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
            press(screen, Qt::Key_Down, rows);
            press(screen, Qt::Key_Escape);
            QVERIFY(screen.waitForScreen("HomeScreenC"));
            QTRY_COMPARE(live(screen, "SerieScreen"), 0);
            QCOMPARE(live(screen, "SerieCard"), 0);
        }
    }
};

QTEST_MAIN(TestScreenTeardown)
#include "tst_screen_teardown.moc"
