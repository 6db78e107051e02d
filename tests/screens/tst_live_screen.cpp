// The live football screen in the real window against the stand-in service: leagues and
// matches (asked for by league name), the cards, keys, the sources dialog with the content
// gate behind it, and failures.
#include "ServiceTest.h"
#include "LiveTvScreens.h"
#include "LogCapture.h"

#include <QElapsedTimer>

using namespace LiveTv;

// Drives the live section with key presses while a local service answers, then checks what is
// drawn, where the focus lands and which requests went out. Each test builds its own harness on
// the inherited service, signs in, opens "/live", waits until the lists have settled, and only
// then presses keys. Faults have to be set before the call they are meant to hit, and the request
// log is cleared before a test compares it as a whole. Cards and rows are found by an index in
// their name, so the expected numbers depend on the order of the service's data.
class TestLiveScreen : public ServiceTest
{
    Q_OBJECT
    static QObject *liveModel(const ScreenHarness &screen) { return model(screen, "liveModel"); }
    // Polled until it holds, so a model that does not exist yet reads as not loaded. Lowered
    // loading flags are not enough: the first card must be built too, or the model must report no
    // match, since the tests use card 0 straight afterwards.
    static bool loaded(const ScreenHarness &screen)
    {
        QObject *m = liveModel(screen);
        return m && !m->property("leagueLoading").toBool() && !m->property("matchLoading").toBool()
            && (item(screen, "match0") || m->property("noMatch").toBool());
    }
    // Finds only a card the grid has built; for one further down, poll this or scroll there first.
    static QQuickItem *card(const ScreenHarness &screen, int index)
    {
        return item(screen, QString("match%1").arg(index));
    }
    // Follows both lookups without a check, so the card must already be built and contain an item
    // of that name.
    static QString cardText(const ScreenHarness &screen, int index, const char *name)
    {
        return findItem(card(screen, index), name)->property("text").toString();
    }
    // Walks to a card with the arrows (the grid builds cards as it scrolls) and activates it.
    static void enterCard(ScreenHarness &screen, int index)
    {
        // The arithmetic rests on a grid of two columns, counted from card 0: index 5 takes two
        // presses of Down and one of Right.
        card(screen, 0)->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Down, index / 2);
        press(screen, Qt::Key_Right, index % 2);
        // A mismatch here leaves the helper before Return is pressed, so a wrong card is not
        // activated.
        QCOMPARE(screen.focusedName(), QString("match%1").arg(index));
        screen.press(Qt::Key_Return);
    }
    // Reports failure as false, so callers wrap it in QVERIFY. The wait runs only if the section
    // opened.
    static bool openLoaded(ScreenHarness &screen, bool premium = true)
    {
        signIn(screen, premium);
        return openSection(screen, "/live") && QTest::qWaitFor([&] { return loaded(screen); }, 10000);
    }
    // The focus on a league row, moved there with the arrows.
    static void focusLeague(ScreenHarness &screen, int index)
    {
        // With the focus outside the league column, one Down is expected to bring it in; the loop
        // below then steers by row number.
        if (!screen.focusedName().startsWith("league"))
            screen.press(Qt::Key_Down);
        // "league" has six letters, so mid(6) is the row number: on "league3" with index 6, 3 < 6
        // presses Down. The loop ends only on arrival, so index must be an existing row.
        while (screen.focusedName() != QString("league%1").arg(index))
            screen.press(screen.focusedName().mid(6).toInt() < index ? Qt::Key_Down : Qt::Key_Up);
    }

private slots:
    void opensWithPlaceholdersThenLeaguesAndMatches()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        // Both answers are held back 600 ms so that the placeholders stay up long enough to be
        // checked. Opening the section sends these calls, so the delays come first.
        service.setFault(delayed("/api/sub/live/football/league/get", 600));
        service.setFault(delayed("/api/sub/live/football/get/", 600));
        QVERIFY(openSection(screen, "/live"));
        QVERIFY(shown(screen, "leaguePlaceholders"));
        QVERIFY(shown(screen, "matchPlaceholders"));
        // A list still on its way must not read as an empty one.
        QVERIFY(!shown(screen, "noMatches"));
        // On opening, the focus is on the screen itself, not yet on a row or a card.
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());
        QTRY_VERIFY(loaded(screen));
        // Row 0, "All Matches", counts as one of the eight; it is also the one row left when the
        // leagues cannot be loaded.
        QCOMPARE(item(screen, "leagueList")->property("count").toInt(), 8);
        QCOMPARE(item(screen, "league0")->property("text").toString(), QString("All Matches"));
        QCOMPARE(item(screen, "matchGrid")->property("count").toInt(), 15);
        QCOMPARE(liveModel(screen)->property("highlightedLeague").toInt(), -1); // no row drawn as chosen
        QVERIFY(!item(screen, "league0")->property("chosen").toBool());
        // Opening asks once for each list; a second load of either would show up here.
        const QStringList paths = serviceCalls(screen);
        QCOMPARE(count(paths, "sub/live/football/league/get"), 1);
        QCOMPARE(count(paths, "sub/live/football/get/"), 1);
    }

    // A team name cut off in a 1280 px window scrolls, slowly, while its card has the focus,
    // and stands cut again once the focus moves on; a name that fits never moves.
    void cutNamesScrollWhileFocused_data()
    {
        // The index must be even, in the left column, because the test later presses Right and
        // expects the card index + 1.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("Northbridge United") << 0 << "team1" << true;
        QTest::newRow("Real Sierra") << 4 << "team1" << false;
    }
    void cutNamesScrollWhileFocused()
    {
        QFETCH(int, index);
        QFETCH(QString, team);
        QFETCH(bool, scrolls);
#ifdef Q_OS_WIN
        if (!scrolls)
            QSKIP("under Wine the Latin text falls back to a wider font, in which no team name fits a 1280 px card");
#endif
        LiveTvHarness screen(service);
        signIn(screen, true);
        // The window size is part of the test: which names overflow depends on the width of the
        // cards.
        QVERIFY(openSection(screen, "/live", QSize(1280, 720)));
        QTRY_VERIFY(loaded(screen));
        // Both teams of a card hold a "teamName", so the search is narrowed to one team first.
        QQuickItem *name = findItem(findItem(card(screen, index), team), "teamName");
        QVERIFY(name);
        QCOMPARE(name->property("overflows").toBool(), scrolls);
        // Long enough for an unwanted scroll to show: overflowing alone must not start the
        // movement.
        QTest::qWait(1500);
        QCOMPARE(name->property("contentX").toReal(), 0.0); // not focused: still
        card(screen, index)->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(name->property("scrolling").toBool(), scrolls);
        // Movement can be polled for, but its absence cannot: the name that fits gets a fixed wait
        // and must still be at 0 afterwards.
        if (scrolls)
            QTRY_VERIFY_WITH_TIMEOUT(name->property("contentX").toReal() > 5, 4000);
        else
            QTest::qWait(2500);
        QCOMPARE(name->property("contentX").toReal() > 0, scrolls);
        // Taking the focus away must both stop the scrolling and put the text back at its start,
        // with no wait in between.
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("match%1").arg(index + 1));
        QCOMPARE(name->property("scrolling").toBool(), false);
        QCOMPARE(name->property("contentX").toReal(), 0.0);
    }

    // What a card shows: teams, the kick-off in this machine's zone, league, star.
    void cards()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        QTRY_VERIFY(card(screen, 9)); // the grid may build its cards over several frames
        QCOMPARE(cardText(screen, 0, "league"), QString("Premier League"));
        // 20:30 less the offset of 6:30 is 14:00, hence 2:00 PM; the expected text holds only
        // where the tests run at UTC.
        QCOMPARE(cardText(screen, 0, "kickOff"), QString("2:00 PM")); // 2025-03-01 20:30:00 at UTC+06:30, shown at UTC
        QCOMPARE(cardText(screen, 5, "kickOff"), QString("TBD"));     // shown as received
        QCOMPARE(cardText(screen, 9, "kickOff"), QString("N/A"));     // none
        QCOMPARE(cardText(screen, 3, "kickOff"), QString("20:30"));   // two parts
        QVERIFY(findItem(card(screen, 0), "featuredStar")->isVisible());
        QVERIFY(!findItem(card(screen, 1), "featuredStar")->isVisible());
        // A team without a logo, and one whose logo fails, show the football.
        QVERIFY(findItem(findItem(card(screen, 3), "team1"), "badgeFallback")->isVisible());
        // A failing logo is known only once its request has ended, so this fallback is waited for,
        // while the team without a logo has it at once.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(findItem(card(screen, 9), "team2"), "badgeFallback")->isVisible(),
                                 kPictureTimeoutMs);
        // Once the real logo is up, the football must be gone, so the order of these two checks
        // matters.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(findItem(card(screen, 0), "team1"), "badge")->isVisible(), kPictureTimeoutMs);
        QVERIFY(!findItem(findItem(card(screen, 0), "team1"), "badgeFallback")->isVisible());
        // Cards are 2.5 times as wide as high.
        QCOMPARE(card(screen, 0)->width() / card(screen, 0)->height(), 2.5);
    }

    // Leagues are asked for by their name, percent-encoded; the focus alone loads nothing.
    void leaguesRequestTheirMatchesByName_data()
    {
        QTest::addColumn<int>("league");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("matches"); // 0: the no-match text
        // The blank becomes %20, and the letter ü becomes its two UTF-8 bytes, %C3%BC.
        QTest::newRow("blank in the name") << 1 << "sub/live/football/get/Premier%20League" << 4;
        QTest::newRow("non-ASCII letter") << 3 << "sub/live/football/get/S%C3%BCper%20Lig" << 2;
        QTest::newRow("no matches") << 6 << "sub/live/football/get/Bundesliga" << 0;
    }
    void leaguesRequestTheirMatchesByName()
    {
        QFETCH(int, league);
        QFETCH(QString, path);
        QFETCH(int, matches);
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        // Drops the calls made while opening, so the comparisons below see only what the league
        // rows cause.
        service.clearRequests();
        focusLeague(screen, league);
        QCOMPARE(liveModel(screen)->property("highlightedLeague").toInt(), league);
        // Gives a request wrongly set off by the focus time to arrive before the log is checked
        // for being empty.
        QTest::qWait(200);
        QVERIFY(serviceCalls(screen).isEmpty());

        screen.press(Qt::Key_Return);
        // Compares the whole log, so an extra call, such as loading the leagues again, fails as
        // well as a wrong path.
        QTRY_COMPARE(serviceCalls(screen), QStringList{path});
        // The request is logged before its answer has been shown, so the loading has to finish
        // before the grid is read.
        QTRY_VERIFY(loaded(screen));
        QCOMPARE(shown(screen, "noMatches"), matches == 0);
        QCOMPARE(shown(screen, "matchGrid"), matches > 0);
        if (matches > 0)
            QCOMPARE(item(screen, "matchGrid")->property("count").toInt(), matches);

        // Back to every league: the path ends with the slash.
        service.clearRequests();
        focusLeague(screen, 0);
        // Space activates a row just as Return did above.
        screen.press(Qt::Key_Space);
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/live/football/get/"});
        QTRY_COMPARE(item(screen, "matchGrid")->property("count").toInt(), 15);
    }

    void arrowsMoveBetweenLeaguesAndCards()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        QObject *m = liveModel(screen);
        // From the screen itself the first Right enters the league column and the second goes on
        // to the cards.
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("league0"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("match0"));
        QCOMPARE(m->property("focusedCard").toInt(), 0);
        // Down keeps the column in the grid of two, so card 0 leads to card 2.
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("match2"));
        QCOMPARE(m->property("focusedCard").toInt(), 2);
        screen.press(Qt::Key_Left);
        // Which row Left lands on is left open; it only has to be the one the model calls
        // highlighted. Leaving the grid resets focusedCard to -1.
        QVERIFY(screen.focusedName().startsWith("league"));
        QCOMPARE(m->property("focusedCard").toInt(), -1);
        QCOMPARE(m->property("highlightedLeague").toInt(), screen.focusedName().mid(6).toInt());
        // From the top row, Up reaches the back button.
        focusLeague(screen, 0);
        screen.press(Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        settlePictures(screen);
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen(kFirstScreen));
    }

    // A premium account: "Select Source", the rows, and the live player with the source's
    // header; the dialog is gone first.
    void sourceOpensTheLivePlayer()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        service.clearRequests();
        // The delay keeps the spinner up for the checks below. Card 0 is match 301, and the other
        // cards used here follow on: card 5 is 306, card 12 is 313.
        service.setFault(delayed("/api/sub/live/football/source/get/301", 400));
        enterCard(screen, 0);
        QTRY_VERIFY(screen.dialogOpen("matchSourcesDialog"));
        QVERIFY(shown(screen, "sourcesSpinner"));
        QCOMPARE(item(screen, "sourcesSpinner")->height(), 80.0);
        QVERIFY(!shown(screen, "closeButton"));
        QTRY_VERIFY(sourcesShown(screen));
        // Opening the dialog costs exactly one call, for this match alone.
        QCOMPARE(serviceCalls(screen), QStringList{"sub/live/football/source/get/301"});
        QQuickItem *list = item(screen, "sourcesList");
        QCOMPARE(list->property("count").toInt(), 4);
        QCOMPARE(list->width(), screen.window()->width() / 2.0);
        QCOMPARE(list->height(), screen.window()->height() * 0.7);

        // Clicking beside does nothing here.
        QTest::mouseClick(screen.window(), Qt::LeftButton, {}, QPoint(4, screen.window()->height() - 4));
        QTest::qWait(200);
        QVERIFY(screen.dialogOpen("matchSourcesDialog"));

        QTRY_COMPARE(screen.focusedName(), QString("source0")); // the dialog opens ready
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        // Passes whether the dialog has been destroyed or merely closed; the first test guards the
        // second.
        QVERIFY(!screen.dialog("matchSourcesDialog") || !screen.dialogOpen("matchSourcesDialog"));
        QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/protected/index.m3u8"));
        // The player gets the header as JSON text, not as a parsed object.
        QCOMPARE(screen.currentScreen()->property("header").toString(),
                 QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("LiveScreen"));
        QTest::qWait(200);
        QVERIFY(!screen.dialogOpen("matchSourcesDialog"));
        // Coming back, the focus is on the card the dialog was opened from.
        QCOMPARE(screen.focusedName(), QString("match0"));
    }

    void rowsOfTheSourcesDialog()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        enterCard(screen, 12); // match 313: twelve sources, some without a name or a quality
        QTRY_VERIFY(sourcesShown(screen));
        QQuickItem *list = item(screen, "sourcesList");
        QCOMPARE(list->property("count").toInt(), 12);
        QTRY_VERIFY(item(screen, "source5")); // rows are built over a few frames
        // Collects the texts of one row depth first, in the order of the child items, so the
        // result reads as name, then details. The lambda calls itself and therefore needs
        // std::function, as an auto variable cannot be used in its own initializer.
        auto texts = [&](int row) {
            QStringList out;
            QQuickItem *r = item(screen, QString("source%1").arg(row));
            std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
                if (i->inherits("QQuickText"))
                    out << i->property("text").toString();
                for (QQuickItem *c : i->childItems())
                    walk(c);
            };
            walk(r);
            return out;
        };
        QCOMPARE(texts(0), (QStringList{"Link 1", "FHD - m3u8"}));
        QCOMPARE(texts(3), (QStringList{"Source", "FHD - mp4/mkv"})); // no name
        // Rows count from 0 and the link names from 1, so row 5 is "Link 6". With no quality the
        // separator stays, which leaves the leading blank and dash.
        QCOMPARE(texts(5), (QStringList{"Link 6", " - mp4/mkv"}));    // no quality
        // The last row scrolls into view.
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        // Eleven steps from row 0 reach the last of the twelve; a contentY above 0 proves that the
        // list scrolled along.
        press(screen, Qt::Key_Down, 11);
        QCOMPARE(screen.focusedName(), QString("source11"));
        QVERIFY(list->property("contentY").toReal() > 0);
        screen.press(Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialog("matchSourcesDialog"));
    }

    void noSourcesAndMissingAddress()
    {
        LiveTvHarness screen(service);
        QVERIFY(openLoaded(screen));
        enterCard(screen, 5); // match 306: no sources
        QTRY_VERIFY(shown(screen, "sourcesMessage"));
        QCOMPARE(item(screen, "sourcesMessage")->property("text").toString(),
                 QString("No sources found for this match."));
        // The heading's text sits on the object in its "item" property, so it is read through
        // that.
        QCOMPARE(item(screen, "sourcesHeading")->property("item").value<QQuickItem *>()->property("text").toString(),
                 QString("No Sources"));
        // The close button does not have to hold the focus at first; Down must reach it.
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("closeButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialog("matchSourcesDialog"));

        enterCard(screen, 6); // match 307: its only source has no address
        QTRY_VERIFY(sourcesShown(screen));
        QTRY_COMPARE(screen.focusedName(), QString("source0")); // no row plays: the first has the focus
        screen.press(Qt::Key_Return);
        // Choosing a source without an address closes the dialog, leaves the live screen in place
        // and reports the error in a notice there.
        QTRY_VERIFY(!screen.dialog("matchSourcesDialog"));
        QQuickItem *notice = findItem(item(screen, "liveNotice"), "toast");
        QTRY_VERIFY(notice->isVisible());
        // Started only after polling has seen the notice, so the measured time can fall short of
        // the full 4 seconds; the lower limit of 3500 ms allows for that.
        QElapsedTimer shownFor;
        shownFor.start();
        QCOMPARE(notice->property("text").toString(), QString("Error: Source URL is missing"));
        QCOMPARE(screen.currentScreenName(), QString("LiveScreen"));
        // 4 seconds, not the usual notification's time (seen a little late, gone after a fade).
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 8000);
        QVERIFY2(shownFor.elapsed() >= 3500, qPrintable(QString::number(shownFor.elapsed())));
    }

    void freeAccountGetsThePremiumDialog()
    {
        LiveTvHarness screen(service);
        // A free account still gets the list of sources; the gate comes when one is chosen, and no
        // player opens.
        QVERIFY(openLoaded(screen, false));
        enterCard(screen, 1);
        QTRY_VERIFY(sourcesShown(screen));
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        QCOMPARE(screen.currentScreenName(), QString("LiveScreen"));
    }

    void failingCalls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("leagues");       // rows in the column, 0 while loading
        QTest::addColumn<QString>("matchArea"); // "grid", "none" (the no-match text), "loading"
        // JSON that breaks off inside the list: it arrives with status 200 and begins with
        // "success", so only parsing it reveals the failure.
        const QByteArray malformed("{\"status\":\"success\",\"data\":{\"data\":[");
        QTest::newRow("leagues 500") << "league/get" << 0 << 500 << QByteArray() << 1 << "grid";
        QTest::newRow("leagues malformed") << "league/get" << 0 << 200 << malformed << 1 << "grid";
        // A delay of 60 seconds outlasts the test's waits and so stands for no answer. The matches
        // must still appear, as the two lists load independently.
        QTest::newRow("leagues never answer") << "league/get" << 60000 << 0 << QByteArray() << 0 << "grid";
        QTest::newRow("matches 500") << "get/" << 0 << 500 << QByteArray() << 8 << "none";
        QTest::newRow("matches malformed") << "get/" << 0 << 200 << malformed << 8 << "none";
        // An HTTP success whose body reports an error has to count as a failure too.
        QTest::newRow("matches refused") << "get/" << 0 << 200 << QByteArray("{\"status\":\"error\",\"message\":\"x\"}")
                                         << 8 << "none";
        QTest::newRow("matches never answer") << "get/" << 60000 << 0 << QByteArray() << 8 << "loading";
        // Match 302 is card 1, the one entered below; both lists load normally in this row.
        QTest::newRow("sources 500") << "source/get/302" << 0 << 500 << QByteArray() << 8 << "grid";
    }
    void failingCalls()
    {
        QFETCH(QString, path);
        QFETCH(int, delayMs);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, leagues);
        QFETCH(QString, matchArea);
        LiveTvHarness screen(service);
        signIn(screen, true);
        // The path completes the address: "league/get" hits only the leagues, "get/" the matches.
        // It is set after signing in and before the section sends its calls.
        service.setFault(failure("/api/sub/live/football/" + path, delayMs, status, body));
        QVERIFY(openSection(screen, "/live"));
        QObject *m = liveModel(screen);
        // Waits for each flag to reach its expected value, which for a call that never answers
        // means staying raised.
        QTRY_VERIFY(m->property("leagueLoading").toBool() == (leagues == 0));
        QTRY_VERIFY(m->property("matchLoading").toBool() == (matchArea == "loading"));
        // A further pause, so that the areas are judged after the screen has settled.
        QTest::qWait(300);
        if (leagues > 0)
            QCOMPARE(item(screen, "leagueList")->property("count").toInt(), leagues);
        // Exactly one of the three match areas may be visible, whatever became of the leagues.
        QCOMPARE(shown(screen, "leaguePlaceholders"), leagues == 0);
        QCOMPARE(shown(screen, "matchPlaceholders"), matchArea == "loading");
        QCOMPARE(shown(screen, "noMatches"), matchArea == "none");
        QCOMPARE(shown(screen, "matchGrid"), matchArea == "grid");

        if (path.startsWith("source")) { // sources that cannot be loaded read as none
            enterCard(screen, 1);
            QTRY_VERIFY(shown(screen, "sourcesMessage"));
            QCOMPARE(
                item(screen, "sourcesHeading")->property("item").value<QQuickItem *>()->property("text").toString(),
                QString("No Sources"));
            screen.press(Qt::Key_Escape);
            QTRY_VERIFY(!screen.dialog("matchSourcesDialog"));
        }
        // Worked by keys whatever failed: the arrows move, Back leaves.
        screen.press(Qt::Key_Down);
        QVERIFY(!screen.focusedName().isEmpty());
        screen.press(Qt::Key_Right);
        settlePictures(screen);
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
        // With the screen left, the pause gives anything still outstanding a chance to disturb the
        // first screen, which must stay current.
        service.clearFaults();
        QTest::qWait(300);
        QCOMPARE(screen.currentScreenName(), kFirstScreen);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// below for the test to link.
QTEST_MAIN(TestLiveScreen)
#include "tst_live_screen.moc"
