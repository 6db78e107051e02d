// The movie catalogue in the real window against the stand-in service, driven by keys:
// first focus, the grid's tiers by window width, the top row and the grid, details, Back in
// the search field, genre pages, the search rules with paging, a failed later page asked
// for again, the tiles' badges and failures.
#include "ServiceTest.h"
#include "MovieScreens.h"
#include "grid/GridItems.h"

#include <QJsonObject>

using namespace MovieScreens;

class TestMovieScreen : public ServiceTest
{
    Q_OBJECT
    static QObject *movieModel(const ScreenHarness &screen) { return model(screen, "movieModel"); }
    static QString genreName(const ScreenHarness &screen)
    {
        return item(screen, "genreName")->property("text").toString();
    }
    static QString searchText(const ScreenHarness &screen)
    {
        return item(screen, "searchField")->property("text").toString();
    }
    static bool loaded(const ScreenHarness &screen)
    {
        QObject *p = paging(screen, "movieModel");
        return p && !p->property("loading").toBool() && !p->property("loadingMore").toBool();
    }
    // Down to the grid's last row, where the next page is due.
    static void scrollToEnd(ScreenHarness &screen)
    {
        press(screen, Qt::Key_Down, 5);
        QTest::qWait(400);
    }
    static QVariantMap record(const ScreenHarness &screen, int index)
    {
        return movieModel(screen)->property("items").value<GridItems *>()->at(index);
    }
    static int pageRequests(const ScreenHarness &screen, int page)
    {
        return count(serviceCalls(screen), QString("sub/movie/get?page=%1").arg(page));
    }
    // Opens the genre dialog from the grid and chooses row `row` with the arrows and Enter.
    static bool chooseGenre(ScreenHarness &screen, int row)
    {
        return focusTopRow(screen, "genreButton") && pickGenre(screen, row);
    }
    // The same from the focused genre button.
    static bool pickGenre(ScreenHarness &screen, int row)
    {
        press(screen, Qt::Key_Return);
        if (!QTest::qWaitFor([&] { return screen.openPopup("genreDialog") && item(screen, "genre0"); }, 5000))
            return false;
        if (!pressUntilFocused(screen, Qt::Key_Down, QString("genre%1").arg(row)))
            return false;
        press(screen, Qt::Key_Return);
        return QTest::qWaitFor([&] { return !screen.openPopup("genreDialog"); }, 5000);
    }
    // Into the search field from any tile of the grid.
    static bool enterSearchField(ScreenHarness &screen)
    {
        if (!pressUntilFocused(screen, Qt::Key_Up, "searchFrame", 10))
            return false;
        press(screen, Qt::Key_Return);
        return screen.focusedName() == "searchField";
    }

private slots:
    // Opening asks for the genres and page 1 once, shows the placeholder grid until page 1
    // is in, then the tiles with tile 0 focused.
    void opensWithTileZeroFocused()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        service.setFault(delayed("/api/sub/movie/get", 700));
        QVERIFY(openSection(screen, "/movie"));
        QVERIFY(partShown(screen, "placeholderGrid"));
        QCOMPARE(screen.focusedName(), QString("searchFrame"));
        QTRY_COMPARE_WITH_TIMEOUT(screen.focusedName(), QString("GridItem 0"), 10000);
        QVERIFY(!partShown(screen, "placeholderGrid"));
        QVERIFY(!partShown(screen, "emptyText"));
        QCOMPARE(gridCount(screen), 20);
        QCOMPARE(count(serviceCalls(screen), "sub/movie/genre/get"), 1);
        QCOMPARE(pageRequests(screen, 1), 1);
        QCOMPARE(genreName(screen), QString("All Genres"));
        QCOMPARE(tilePart(screen, 0, "name")->property("text").toString(), QString("The Lantern Keeper"));
        QQuickItem *genre = tilePart(screen, 0, "genre");
        QCOMPARE(genre->property("text").toString(), QString("Drama, Mystère"));
        QVERIFY(genre->isVisible());
        QVERIFY(tile(screen, 0)->property("current").toBool());
    }

    // The grid's columns and tile shape follow the window width.
    void layoutFollowsTheWindowWidth_data() { addLayoutRows(); }
    void layoutFollowsTheWindowWidth()
    {
        LiveTvHarness screen(service);
        compareLayoutRow(screen, [&] {
            screen.app().navigate("/movie");
            return screen.waitForScreen("MovieScreen")
                && QTest::qWaitFor([&] { return screen.focusedName() == "GridItem 0"; }, 15000);
        });
    }

    // The badges of a tile follow the movie's year and rating; no address: the film panel.
    void tileBadges_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("year");   // "" : no year badge
        QTest::addColumn<QString>("rating"); // "" : no rating badge
        QTest::addColumn<bool>("fallback");
        QTest::newRow("year and decimal rating") << 0 << "2021"
                                                 << "7.8" << false;
        QTest::newRow("rating that is not a number") << 5 << "2007"
                                                     << "abc" << false;
        QTest::newRow("no rating") << 6 << "2014"
                                   << "" << false;
        QTest::newRow("rating 0") << 7 << "2021"
                                  << "0" << false;
        QTest::newRow("no year") << 11 << ""
                                 << "4.4" << false;
        QTest::newRow("no poster") << 12 << "1996"
                                   << "8.1" << true;
    }
    void tileBadges()
    {
        QFETCH(int, index);
        QFETCH(QString, year);
        QFETCH(QString, rating);
        QFETCH(bool, fallback);
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        QTRY_VERIFY(tile(screen, index));
        QQuickItem *yearBadge = tilePart(screen, index, "yearBadge");
        QQuickItem *ratingBadge = tilePart(screen, index, "ratingBadge");
        QCOMPARE(yearBadge->isVisible(), !year.isEmpty());
        QCOMPARE(ratingBadge->isVisible(), !rating.isEmpty());
        if (!year.isEmpty())
            QCOMPARE(yearBadge->property("text").toString(), year);
        if (!rating.isEmpty())
            QCOMPARE(ratingBadge->property("text").toString(), rating);
        QTRY_COMPARE_WITH_TIMEOUT(tilePart(screen, index, "posterFallback")->isVisible(), fallback, kPictureTimeoutMs);
    }

    // Down from every control of the top row enters the grid at tile 0, whichever tile was
    // focused before.
    void downFromTopRow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("back") << "backButton";
        QTest::newRow("search frame") << "searchFrame";
        QTest::newRow("search field") << "searchField";
        QTest::newRow("genre") << "genreButton";
        QTest::newRow("favourite") << "favouriteButton";
        QTest::newRow("18+") << "adultButton";
    }
    void downFromTopRow()
    {
        QFETCH(QString, control);
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        press(screen, Qt::Key_Right, 2);
        QCOMPARE(screen.focusedName(), QString("GridItem 2"));
        QVERIFY(focusTopRow(screen, "searchFrame"));
        if (control == "backButton")
            press(screen, Qt::Key_Left);
        else if (control == "searchField")
            press(screen, Qt::Key_Return);
        else if (control != "searchFrame")
            QVERIFY(pressUntilFocused(screen, Qt::Key_Right, control, 4));
        QCOMPARE(screen.focusedName(), control);
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
    }

    // Up leaves the grid only from its first row, to the search frame, with tile 0 drawn
    // as the current one; from a lower row it goes to the tile above.
    void upFromTheGrid()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        const int columns = part(screen, "grid")->property("geometry").value<QObject *>()->property("columns").toInt();
        QVERIFY(columns >= 4);
        press(screen, Qt::Key_Right, 2);
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem %1").arg(columns + 2));
        press(screen, Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("GridItem 2"));
        press(screen, Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("searchFrame"));
        QCOMPARE(part(screen, "grid")->property("currentIndex").toInt(), 0);
        QVERIFY(tile(screen, 0)->property("current").toBool());
    }

    // Enter on a tile opens that movie's details; Back comes back to the same grid.
    void enterOpensDetails()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        press(screen, Qt::Key_Right, 3);
        press(screen, Qt::Key_Return);
        QVERIFY(screen.waitForScreen("MovieInfoScreen"));
        QCOMPARE(screen.currentScreen()->property("contentId").toLongLong(), qint64(4));
        QTRY_VERIFY(count(serviceCalls(screen), "sub/movie/get/4") == 1);
        settlePictures(screen);
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("MovieScreen"));
        QCOMPARE(gridCount(screen), 20);
        QCOMPARE(pageRequests(screen, 1), 1);
    }

    // Back while typing only leaves the field; the next Back closes the screen.
    void backInTheSearchField()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        QVERIFY(enterSearchField(screen));
        screen.type("abc");
        QCOMPARE(searchText(screen), QString("abc"));
        press(screen, Qt::Key_Escape);
        QCOMPARE(screen.currentScreenName(), QString("MovieScreen"));
        QCOMPARE(screen.focusedName(), QString("searchFrame"));
        QCOMPARE(searchText(screen), QString("abc"));
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
    }

    // A chosen genre loads its page 1 by name, percent-encoded; "All Genres" the catalogue.
    // Either way the search field is emptied.
    void genrePages_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("movies");
        QTest::newRow("space") << 4 << "sub/movie/get/genre/Science%20Fiction?page=1"
                               << "Science Fiction" << true;
        QTest::newRow("accent") << 10 << "sub/movie/get/genre/Myst%C3%A8re?page=1"
                                << "Mystère" << true;
        QTest::newRow("no movies") << 13 << "sub/movie/get/genre/Western?page=1"
                                   << "Western" << false;
        QTest::newRow("all genres") << 0 << "sub/movie/get?page=1"
                                    << "All Genres" << true;
    }
    void genrePages()
    {
        QFETCH(int, row);
        QFETCH(QString, path);
        QFETCH(QString, label);
        QFETCH(bool, movies);
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        QVERIFY(enterSearchField(screen));
        screen.type("zz");
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        service.clearRequests();
        QVERIFY(chooseGenre(screen, row));
        QTRY_VERIFY(loaded(screen));
        QCOMPARE(serviceCalls(screen), QStringList{path});
        QCOMPARE(genreName(screen), label);
        QCOMPARE(searchText(screen), QString());
        if (movies) {
            QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        } else {
            QVERIFY(partShown(screen, "emptyText"));
            QCOMPARE(part(screen, "emptyText")->property("text").toString(), QString("No movies found."));
        }
    }

    // A genre answer of thousands (a broken service): the genre menu, which builds every row
    // as the screen opens, gets the first 200 and the catalogue opens as usual.
    void genreFloodIsCut()
    {
        QJsonArray genres;
        for (int i = 1; i <= 2000; ++i)
            genres.append(QJsonObject{{"id", i}, {"name", QString("Genre %1").arg(i)}});
        const QJsonObject answer{{"status", "success"}, {"message", ""}, {"data", genres}};
        QVERIFY(service.setFault({"/api/sub/movie/genre/get", 0, 200, QJsonDocument(answer).toJson()}));
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        const QVariantList shown = movieModel(screen)->property("genres").toList();
        QCOMPARE(shown.size(), 201); // "All Genres" and the first 200
        QCOMPARE(shown.last().toMap().value("name").toString(), QString("Genre 200"));
    }

    // Paging follows the genre: the next page of a genre comes from the same genre.
    void genrePaging()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        QVERIFY(chooseGenre(screen, 1)); // Action
        QTRY_VERIFY(loaded(screen));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        service.clearRequests();
        scrollToEnd(screen);
        QTRY_VERIFY(gridCount(screen) > 20);
        // Further pages may follow while the keys go on down; all of them Action's.
        const QStringList calls = serviceCalls(screen);
        QCOMPARE(calls.first(), QString("sub/movie/get/genre/Action?page=2"));
        for (const QString &call : calls)
            QVERIFY2(call.startsWith("sub/movie/get/genre/Action?page="), qPrintable(call));
    }

    // A failed later page leaves the grid as it was and the focus in it; the next scroll
    // near the end asks for the same page again, and it is appended.
    void failedPageIsAskedAgain()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        // Refused after the scroll to the last row has ended: one request fails, not several.
        ContentService::Fault refused = answered("/api/sub/movie/get", 500, R"({"status":"error","message":"down"})");
        refused.delayMs = 1000;
        service.setFault(refused);
        service.clearRequests();
        scrollToEnd(screen);
        QTRY_COMPARE(pageRequests(screen, 2), 1);
        QTRY_VERIFY(loaded(screen));
        QCOMPARE(gridCount(screen), 20);
        QCOMPARE(record(screen, 0).value("name").toString(), QString("The Lantern Keeper"));
        const QString focused = screen.focusedName();
        QVERIFY2(focused.startsWith("GridItem ") && focused.mid(9).toInt() >= 14, qPrintable(focused));
        QVERIFY(!partShown(screen, "loadingMore"));
        QVERIFY(!partShown(screen, "emptyText"));
        press(screen, Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("GridItem %1").arg(focused.mid(9).toInt() + 1));
        press(screen, Qt::Key_Left);
        QCOMPARE(screen.focusedName(), focused);
        QCOMPARE(pageRequests(screen, 2), 1);

        service.clearFaults();
        press(screen, Qt::Key_Up, 2);
        press(screen, Qt::Key_Down, 2);
        QTRY_VERIFY(gridCount(screen) >= 40);
        QCOMPARE(serviceCalls(screen).mid(0, 2), QStringList({"sub/movie/get?page=2", "sub/movie/get?page=2"}));
        QCOMPARE(record(screen, 0).value("name").toString(), QString("The Lantern Keeper"));
        QVERIFY(record(screen, 20).value("id").toLongLong() > 0);
        QVERIFY(screen.focusedName().startsWith("GridItem "));
    }

    // A submitted query searches and stops the paging; emptying the field by editing reloads
    // the catalogue but keeps the query (still no paging); submitting the empty field
    // drops it and the pages come again.
    void searchRules()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        QVERIFY(chooseGenre(screen, 1)); // Action, reset by the search
        QTRY_VERIFY(loaded(screen));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        QVERIFY(enterSearchField(screen));
        screen.type("lantern");
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(loaded(screen) && gridCount(screen) > 0);
        QCOMPARE(serviceCalls(screen), QStringList{"sub/movie/search"});
        QCOMPARE(screen.requestBody("sub/movie/search"), QJsonObject({{"movie_name", "lantern"}}));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        QCOMPARE(movieModel(screen)->property("searchQuery").toString(), QString("lantern"));
        QCOMPARE(genreName(screen), QString("All Genres"));
        for (int i = 0; i < gridCount(screen); ++i) {
            const QString name = record(screen, i).value("name").toString();
            QVERIFY2(name.contains("lantern", Qt::CaseInsensitive), qPrintable(name));
        }

        // Emptied by editing: the catalogue's page 1, the query stays and holds the paging.
        QVERIFY(enterSearchField(screen));
        service.clearRequests();
        QTest::keyClick(screen.window(), Qt::Key_A, Qt::ControlModifier);
        press(screen, Qt::Key_Backspace);
        QCOMPARE(screen.currentScreenName(), QString("MovieScreen"));
        QTRY_VERIFY(loaded(screen) && gridCount(screen) == 20);
        QCOMPARE(serviceCalls(screen), QStringList{"sub/movie/get?page=1"});
        QCOMPARE(movieModel(screen)->property("searchQuery").toString(), QString("lantern"));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        scrollToEnd(screen);
        QCOMPARE(pageRequests(screen, 2), 0);

        // Submitted empty: the query goes and the pages come again.
        QVERIFY(enterSearchField(screen));
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(loaded(screen) && gridCount(screen) == 20);
        QCOMPARE(serviceCalls(screen), QStringList{"sub/movie/get?page=1"});
        QCOMPARE(movieModel(screen)->property("searchQuery").toString(), QString());
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        scrollToEnd(screen);
        QTRY_COMPARE(pageRequests(screen, 2), 1);
        QTRY_VERIFY(gridCount(screen) >= 40);
        // The focus at the end may already ask for page 3; the indicator goes once that is in.
        QTRY_VERIFY(!partShown(screen, "loadingMore"));
    }

    // Failed genres leave "All Genres" and an empty dialog; a failed search and a failed
    // page 1 end in "No movies found." with the focus left in the top row; page 1 also
    // offers Retry.
    void failures()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        service.setFault(answered("/api/sub/movie/genre/get", 500, R"({"status":"error","message":"down"})"));
        service.setFault(answered("/api/sub/movie/search", 500, R"({"status":"error","message":"down"})"));
        QVERIFY(openSection(screen, "/movie"));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        QCOMPARE(genreName(screen), QString("All Genres"));
        QVERIFY(focusTopRow(screen, "genreButton"));
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.openPopup("genreDialog"));
        QVERIFY(!item(screen, "genre0"));
        press(screen, Qt::Key_Escape);
        QTRY_VERIFY(!screen.openPopup("genreDialog"));

        press(screen, Qt::Key_Left);
        press(screen, Qt::Key_Return);
        QCOMPARE(screen.focusedName(), QString("searchField"));
        screen.type("lantern");
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(partShown(screen, "emptyText"));
        QCOMPARE(gridCount(screen), 0);
        QCOMPARE(screen.focusedName(), QString("searchField"));
        QVERIFY(!partShown(screen, "retryButton")); // a failed search is an empty result

        // Page 1 refused, asked for by emptying the field.
        service.setFault(answered("/api/sub/movie/get", 500));
        service.clearRequests();
        QTest::keyClick(screen.window(), Qt::Key_A, Qt::ControlModifier);
        press(screen, Qt::Key_Backspace);
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/movie/get?page=1"});
        QTRY_VERIFY(loaded(screen));
        QVERIFY(partShown(screen, "emptyText"));
        press(screen, Qt::Key_Escape);
        QCOMPARE(screen.focusedName(), QString("searchFrame"));
        // Beneath the text, a way on: Down reaches Retry, which asks for page 1 again.
        QTRY_VERIFY(partShown(screen, "retryButton"));
        QVERIFY(partShown(screen, "loadFailedBackButton"));
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("retryButton"));
        service.clearFaults();
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/movie/get?page=1"});
        QTRY_VERIFY(gridCount(screen) > 0);
        QVERIFY(!partShown(screen, "retryButton"));
        QVERIFY(!partShown(screen, "emptyText"));
    }
};

QTEST_MAIN(TestMovieScreen)
#include "tst_movie_screen.moc"
