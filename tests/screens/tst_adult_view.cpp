// The PIN in front of the adult catalogue and the adult catalogue itself, in the real window
// against the stand-in service: the PIN dialog closes at the fourth digit and opens the
// catalogue only for the installation's PIN; the catalogue lays its grid out by the window
// width, shows no genre, takes no focus by itself, pages on any scroll movement and opens
// details.
#include "ServiceTest.h"
#include "MovieScreens.h"

using namespace MovieScreens;

class TestAdultView : public ServiceTest
{
    Q_OBJECT
    static bool pinDialogOpen(const ScreenHarness &screen) { return screen.openPopup("pinDialog") != nullptr; }
    // The PIN dialog opened with the 18+ button, its field focused.
    static bool openPinDialog(ScreenHarness &screen)
    {
        if (!openCatalogue(screen) || !focusTopRow(screen, "adultButton"))
            return false;
        press(screen, Qt::Key_Return);
        return QTest::qWaitFor([&] { return pinDialogOpen(screen) && screen.focusedName() == "pinField"; }, 5000);
    }
    static bool openAdultView(ScreenHarness &screen)
    {
        if (!openPinDialog(screen))
            return false;
        screen.type(ScreenHarness::kAdultPin);
        return screen.waitForScreen("AdultView") && QTest::qWaitFor([&] { return gridCount(screen) > 0; }, 10000);
    }
    static int adultPageRequests(const ScreenHarness &screen, int page)
    {
        return count(serviceCalls(screen), QString("sub/adult/movie/get?page=%1").arg(page));
    }

private slots:
    // Nothing happens before the fourth digit; at the fourth the dialog closes, and only the
    // installation's PIN opens the catalogue. Anything else says "Incorrect PIN" in red.
    void pin_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << ScreenHarness::kAdultPin << true;
        QTest::newRow("wrong") << "1357" << false;
        QTest::newRow("right digits, other order") << "8642" << false;
    }
    void pin()
    {
        QFETCH(QString, pin);
        QFETCH(bool, opens);
        LiveTvHarness screen(service);
        QVERIFY(openPinDialog(screen));
        QQuickItem *field = item(screen, "pinField");
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        screen.type(pin.left(3));
        QVERIFY(pinDialogOpen(screen));
        QCOMPARE(field->property("text").toString(), pin.left(3));
        QCOMPARE(screen.currentScreenName(), QString("MovieScreen"));
        screen.type(pin.mid(3));
        QTRY_VERIFY(!pinDialogOpen(screen));
        if (opens) {
            QVERIFY(screen.waitForScreen("AdultView"));
            QCOMPARE(screen.toast(), QString());
        } else {
            QTRY_COMPARE(screen.toast(), QString("Incorrect PIN"));
            QVERIFY(item(screen, "toast")->property("alert").toBool());
            QCOMPARE(screen.currentScreenName(), QString("MovieScreen"));
            QCOMPARE(screen.focusedName(), QString("adultButton"));
            QCOMPARE(adultPageRequests(screen, 1), 0);
        }
    }

    // Cancel (or Back) closes the dialog and nothing opens; the next try starts empty.
    void cancel()
    {
        LiveTvHarness screen(service);
        QVERIFY(openPinDialog(screen));
        screen.type("24");
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("pinCancel"));
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(!pinDialogOpen(screen));
        QCOMPARE(screen.focusedName(), QString("adultButton"));
        QCOMPARE(screen.toast(), QString());
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(pinDialogOpen(screen));
        QCOMPARE(item(screen, "pinField")->property("text").toString(), QString());
        press(screen, Qt::Key_Escape);
        QTRY_VERIFY(!pinDialogOpen(screen));
        QCOMPARE(screen.currentScreenName(), QString("MovieScreen"));
    }

    // Page 1 without a focused tile and without genre lines; the first arrow enters the
    // grid; Enter opens the tile's details.
    void catalogue()
    {
        LiveTvHarness screen(service);
        QVERIFY(openAdultView(screen));
        QCOMPARE(adultPageRequests(screen, 1), 1);
        QCOMPARE(part(screen, "title")->property("text").toString(), QString("Adult Movies"));
        QTest::qWait(200);
        QVERIFY(!screen.focusedName().startsWith("GridItem"));
        QCOMPARE(part(screen, "grid")->property("currentIndex").toInt(), -1);
        QCOMPARE(tilePart(screen, 0, "name")->property("text").toString(), QString("After Hours 01"));
        QQuickItem *genre = tilePart(screen, 0, "genre");
        QCOMPARE(genre->property("text").toString(), QString("Adult"));
        QVERIFY(!genre->isVisible());

        press(screen, Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        press(screen, Qt::Key_Right);
        press(screen, Qt::Key_Return);
        QVERIFY(screen.waitForScreen("MovieInfoScreen"));
        QCOMPARE(screen.currentScreen()->property("contentId").toLongLong(), qint64(9002));
        settlePictures(screen);
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("AdultView"));
        // Leaving asks for the PIN again next time.
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("MovieScreen"));
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(pinDialogOpen(screen));
    }

    // The grid's columns and tile shape follow the window width, as the movie catalogue's.
    void layoutFollowsTheWindowWidth_data() { addLayoutRows(); }
    void layoutFollowsTheWindowWidth()
    {
        LiveTvHarness screen(service);
        compareLayoutRow(screen, [&] {
            return screen.open(&App::openAdultView) && QTest::qWaitFor([&] { return gridCount(screen) > 7; }, 15000);
        });
    }

    // A single pixel of scrolling asks for the next page; a second movement while it is
    // out asks for nothing more; the page is appended and the focus stays.
    void anyScrollAsksTheNextPage()
    {
        LiveTvHarness screen(service);
        QVERIFY(openAdultView(screen));
        press(screen, Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        QCOMPARE(adultPageRequests(screen, 2), 0);
        service.setFault(delayed("/api/sub/adult/movie/get", 600));
        QQuickItem *view = part(screen, "grid")->property("view").value<QQuickItem *>();
        view->setProperty("contentY", view->property("contentY").toReal() + 1);
        QTRY_COMPARE(adultPageRequests(screen, 2), 1);
        QVERIFY(partShown(screen, "loadingMore"));
        view->setProperty("contentY", view->property("contentY").toReal() + 1);
        QTRY_COMPARE(gridCount(screen), 40);
        QCOMPARE(adultPageRequests(screen, 2), 1);
        QCOMPARE(adultPageRequests(screen, 3), 0);
        QVERIFY(!partShown(screen, "loadingMore"));
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
    }
};

QTEST_MAIN(TestAdultView)
#include "tst_adult_view.moc"
