// The highlights screen in the real window against the stand-in service: columns and card
// shape from the window's width, the cards, keys, the content gate, failures.
#include "ServiceTest.h"
#include "LiveTvScreens.h"
#include "screens/HighlightScreenModel.h"

#include <QFont>

using namespace LiveTv;

// The tests that open a window each make their own harness on the shared service, drive it with
// real keys and clicks, and read the result from the model's properties and from items found by
// name.
class TestHighlightScreen : public ServiceTest
{
    Q_OBJECT
    static QObject *highlightModel(const ScreenHarness &screen) { return model(screen, "highlightModel"); }
    // Also serves as a test for existence: the waits below use the returned pointer as a
    // condition, since a card may not have been created yet.
    static QQuickItem *card(const ScreenHarness &screen, int index)
    {
        return item(screen, QString("highlight%1").arg(index));
    }
    // Needs a card that is already there and holds an item of that name.
    static QString text(QQuickItem *parent, const char *name)
    {
        return findItem(parent, name)->property("text").toString();
    }
    // Returns a bool for the caller to put in QVERIFY, because a QVERIFY in here would only leave
    // this helper and let the test run on.
    static bool openLoaded(ScreenHarness &screen, bool premium = true)
    {
        signIn(screen, premium);
        // The end of loading is not enough, as a failed list ends it too; card 0 shows that the
        // grid has been filled. If the section does not open, the wait is skipped.
        return openSection(screen, "/highlight")
            && QTest::qWaitFor([&] { return !highlightModel(screen)->property("loading").toBool() && card(screen, 0); },
                               10000);
    }

private slots:
    void columnCount_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        // The expected counts fit width / 450 rounded down and kept between 2 and 5: 1349 gives 2,
        // 1350 gives 3, and 3840 would give 8 but stays at 5. Only the first entry spells out
        // std::pair, which fixes the element type for the plain braces after it.
        for (auto [width, columns] : {std::pair{640.0, 2},
                                      {899.0, 2},
                                      {900.0, 2},
                                      {1349.0, 2},
                                      {1350.0, 3},
                                      {1366.0, 3},
                                      {1800.0, 4},
                                      {1920.0, 4},
                                      {2249.0, 4},
                                      {2250.0, 5},
                                      {2560.0, 5},
                                      {3840.0, 5}})
            QTest::addRow("%g px", width) << width << columns;
    }
    void columnCount()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        // Checks the rule by itself, without a window; the next test checks that the grid follows
        // it.
        QCOMPARE(highlightColumnCount(width), columns);
    }

    // The grid in a window of each width: its columns and its cards' shape.
    void gridFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("1350") << 1350 << 3;
        QTest::newRow("1920") << 1920 << 4;
        QTest::newRow("2560") << 2560 << 5;
    }
    void gridFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        screen.window()->resize(width, 900);
        // A resize reaches the screen through the event loop, so the columns are read only once
        // the screen has its new width.
        QTRY_COMPARE(screen.currentScreen()->width(), qreal(width));
        QCOMPARE(screen.currentScreen()->property("columns").toInt(), columns);
        QQuickItem *grid = item(screen, "highlightGrid");
        // Rounded, because the grid's width need not be an exact multiple of the cell's.
        QCOMPARE(qRound(grid->width() / grid->property("cellWidth").toReal()), columns);
        // Cards of the first row side by side, the next row below the first.
        QTRY_VERIFY(card(screen, columns));
        // Card columns - 1 ends the first row and card columns starts the second: with 4 columns,
        // cards 3 and 4.
        QCOMPARE(card(screen, columns - 1)->mapToScene({0, 0}).y(), card(screen, 0)->mapToScene({0, 0}).y());
        QVERIFY(card(screen, columns)->mapToScene({0, 0}).y() > card(screen, 0)->mapToScene({0, 0}).y());
        const qreal ratio = card(screen, 0)->width() / card(screen, 0)->height();
        // The shape comes from the window's width, not the card's own: 1920 px in 4 columns gives
        // 480 / 180 = 2.67, and 899 px in 2 gives 449.5 / 180 = 2.50.
        QCOMPARE(ratio, (width / double(columns)) / 180.0);
    }

    void cards()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        QCOMPARE(item(screen, "highlightGrid")->property("count").toInt(), 24); // page 1 only
        QCOMPARE(count(serviceCalls(screen), "sub/live/highlight/get?page=1"), 1);
        QCOMPARE(text(card(screen, 0), "team1"), QString("Northbridge United"));
        QCOMPARE(text(card(screen, 1), "score1"), QString("2"));
        QCOMPARE(text(card(screen, 1), "score2"), QString("3"));
        QCOMPARE(text(card(screen, 9), "score1"), QString("3")); // sent as a number
        QCOMPARE(text(card(screen, 0), "league"), QString("Premier League"));
        // A team without a logo, and a logo that fails: the poster placeholder.
        auto badge = [&](int index, const char *team) {
            // Both teams' badges use the same inner name, so the search goes through the team's
            // own item first.
            return findItem(findItem(card(screen, index), team), "badgePicture");
        };
        // Without a logo the source stays empty and nothing is loaded, unlike the failing logo
        // below, which has to reach the error state.
        QCOMPARE(badge(2, "team1Logo")->property("source").toUrl(), QUrl());
        QTRY_COMPARE_WITH_TIMEOUT(badge(5, "team2Logo")->property("status").toInt(), 3,
                                  kPictureTimeoutMs); // Image.Error
        QTRY_COMPARE_WITH_TIMEOUT(badge(0, "team1Logo")->property("status").toInt(), 1,
                                  kPictureTimeoutMs); // Image.Ready
        QQuickItem *title = item(screen, "title");
        QCOMPARE(title->property("text").toString(), QString("HIGHLIGHT"));
        QCOMPARE(title->property("font").value<QFont>().family(), QString("CustomFont"));

        // Scrolling to the end asks for no further page.
        screen.press(Qt::Key_Down);
        // Two columns make 12 rows of the 24 cards. The first Down enters the grid and 11 more
        // reach the last row, so 15 also press against the end.
        press(screen, Qt::Key_Down, 15);
        // Gives an unwanted request time to show up before the calls are counted.
        QTest::qWait(300);
        QCOMPARE(count(serviceCalls(screen), "sub/live/highlight/get?page=1"), 1);
        // The count above would miss a request for page 2; this one takes in every call with
        // "highlight" in it.
        QCOMPARE(serviceCalls(screen).filter("highlight").size(), 1);
    }

    // The first arrow enters the grid; the focused card stays drawn when the focus leaves.
    void arrowsAndTheFocusedCard()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        QObject *m = highlightModel(screen);
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());
        // Stays -1 until a card has had the focus.
        QCOMPARE(m->property("focusedCard").toInt(), -1);
        screen.press(Qt::Key_Right);
        // The first arrow only enters the grid, so Right lands on card 0 and not on card 1.
        QCOMPARE(screen.focusedName(), QString("highlight0"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("highlight1"));
        QCOMPARE(m->property("focusedCard").toInt(), 1);
        screen.press(Qt::Key_Down);
        // Two columns here, so Down adds 2: 1 to 3, and five more reach 13.
        QCOMPARE(screen.focusedName(), QString("highlight3"));
        QQuickItem *grid = item(screen, "highlightGrid");
        press(screen, Qt::Key_Down, 5);
        QCOMPARE(screen.focusedName(), QString("highlight13"));
        QQuickItem *focused = card(screen, 13);
        // Mapped into the grid's own coordinates, which takes the scrolling into account: the
        // focused card must lie wholly between the grid's top and bottom edges.
        const QRectF inGrid = focused->mapRectToItem(grid, QRectF(0, 0, focused->width(), focused->height()));
        QVERIFY(inGrid.top() >= 0 && inGrid.bottom() <= grid->height());
        // Six presses go from 13 to 1 and the seventh to the back button, where the eighth changes
        // nothing. The model still names card 1, the last one focused.
        press(screen, Qt::Key_Up, 8);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        QCOMPARE(m->property("focusedCard").toInt(), 1);
        QVERIFY(card(screen, 1)->property("current").toBool());
    }

    // Activation goes straight to the gate: the live player with the card's video and header.
    void cardOpensTheLivePlayer()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        screen.press(Qt::Key_Right);
        screen.press(Qt::Key_Right);
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        // Only the end of the address is compared, so the test does not depend on where the
        // service runs.
        QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/protected/index.m3u8"));
        QCOMPARE(screen.currentScreen()->property("header").toString(),
                 QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HighlightScreen"));
        QCOMPARE(screen.focusedName(), QString("highlight1"));

        // A card without a header, clicked.
        screen.click(card(screen, 0));
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/vod/index.m3u8"));
        // Must be empty, not the header left from the card played before.
        QCOMPARE(screen.currentScreen()->property("header").toString(), QString());
    }

    // Activating a card moves the grid back to its top; the card keeps the focus.
    void activationMovesTheGridToItsTop()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        QQuickItem *grid = item(screen, "highlightGrid");
        screen.press(Qt::Key_Right);
        press(screen, Qt::Key_Down, 6);
        QCOMPARE(screen.focusedName(), QString("highlight12"));
        // A view at its top has contentY equal to originY, which need not be 0. The 100 px make
        // sure the grid has really scrolled, or the comparison after activation would prove
        // nothing.
        QTRY_VERIFY(grid->property("contentY").toReal() > grid->property("originY").toReal() + 100);
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        // Read while the player is showing, so the move belongs to the activation and not to the
        // return.
        QCOMPARE(grid->property("contentY").toReal(), grid->property("originY").toReal());
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HighlightScreen"));
        QCOMPARE(screen.focusedName(), QString("highlight12"));
        QCOMPARE(highlightModel(screen)->property("focusedCard").toInt(), 12);
    }

    void freeAccountGetsThePremiumDialog()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen, false));
        screen.press(Qt::Key_Right);
        // Space activates a card just as Return does in the tests above.
        screen.press(Qt::Key_Space);
        QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        QCOMPARE(screen.currentScreenName(), QString("HighlightScreen"));
        QCOMPARE(highlightModel(screen)->property("focusedCard").toInt(), 0);
    }

    void failingList_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 0 << 500 << QByteArray();
        // Cut off in the middle of the list, so the status and the first words look like a success
        // but the document cannot be parsed.
        QTest::newRow("malformed") << 0 << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"data\":[{");
        // Well-formed and sent with status 200; only the message itself says that it failed.
        QTest::newRow("refused") << 0 << 200 << QByteArray("{\"status\":\"error\"}");
        // A minute outlasts the test, so the list is still loading at every check.
        QTest::newRow("never answers") << 60000 << 0 << QByteArray();
    }
    void failingList()
    {
        QFETCH(int, delayMs);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LiveTvHarness screen(service);
        signIn(screen, true);
        // Set before the section opens, so that the list's first request already meets it.
        // openLoaded() cannot be used here, as it waits for a card.
        service.setFault(failure("/api/sub/live/highlight/get", delayMs, status, body));
        QVERIFY(openSection(screen, "/highlight"));
        const bool waiting = delayMs > 0;
        QTRY_COMPARE(highlightModel(screen)->property("loading").toBool(), waiting);
        QTest::qWait(300);
        // The placeholders show only while an answer is awaited; after a failure they go, while
        // the panel stays in both cases.
        QCOMPARE(shown(screen, "highlightPlaceholders"), waiting);
        QVERIFY(shown(screen, "highlightPanel"));
        QCOMPARE(item(screen, "highlightGrid")->property("count").toInt(), 0);
        // The back button is all there is to reach; Back leaves.
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
        service.clearFaults();
        // Time for anything still under way from the closed screen to take effect; it must not
        // change the screen now showing.
        QTest::qWait(300);
        QCOMPARE(screen.currentScreenName(), kFirstScreen);
    }
};

QTEST_MAIN(TestHighlightScreen)
#include "tst_highlight_screen.moc"
