// The series catalogue in the real window against the stand-in service: the grid's tiers
// at the width boundaries, the requests behind paging, genres and search, the keys of the
// top row and opening a series.
#include "ServiceTest.h"
#include "SerieScreens.h"
#include "grid/GridItems.h"

using namespace SerieScreens;

class TestSerieScreen : public ServiceTest
{
    Q_OBJECT
    static QObject *serieModel(const ScreenHarness &screen) { return model(screen, "serieModel"); }
    static QObject *paging(const ScreenHarness &screen)
    {
        return serieModel(screen)->property("paging").value<QObject *>();
    }
    static int tileCount(const ScreenHarness &screen)
    {
        return serieModel(screen)->property("items").value<QObject *>()->property("count").toInt();
    }
    static QString genreLabel(const ScreenHarness &screen)
    {
        return screen.item("genreLabel")->property("text").toString();
    }
    // Page 1 is shown and tile 0 has the focus.
    static bool firstPageShown(const ScreenHarness &screen)
    {
        return serieModel(screen) && !paging(screen)->property("loading").toBool() && tileCount(screen) > 0
            && screen.focusedName() == "GridItem 0";
    }
    static qint64 recordId(const ScreenHarness &screen, int index)
    {
        return serieModel(screen)->property("items").value<GridItems *>()->at(index).value("id").toLongLong();
    }
    // `n` series without posters, ids 101 on.
    static QJsonArray someSeries(int n)
    {
        QJsonArray series;
        for (int i = 0; i < n; ++i)
            series.append(QJsonObject{{"id", 101 + i}, {"title", QString("Serie %1").arg(i)}, {"poster", "null"}});
        return series;
    }
    static QByteArray searchAnswer(int n)
    {
        return QJsonDocument(QJsonObject{{"status", "success"}, {"message", ""}, {"data", someSeries(n)}}).toJson();
    }
    // Keeps pressing Down until the grid stops moving (its last row), letting pages arrive;
    // a dozen rows at most.
    // A page still on its way is waited for, so a slow machine does not end the walk early.
    static void downToTheEnd(ScreenHarness &screen)
    {
        QString before;
        int tilesBefore = -1;
        for (int i = 0; i < 12 && (screen.focusedName() != before || tileCount(screen) != tilesBefore); ++i) {
            before = screen.focusedName();
            tilesBefore = tileCount(screen);
            press(screen, Qt::Key_Down);
            QTest::qWait(350); // the scroll animation, which may ask for the next page
            QTRY_VERIFY_WITH_TIMEOUT(!paging(screen)->property("loadingMore").toBool(), 20000);
        }
    }
    // The pages of `prefix` ("...?page=") were asked for in order, 1 to at least `last`, each once.
    static bool eachPageOnce(const QStringList &paths, const QString &prefix, int last)
    {
        QList<int> pages;
        for (const QString &path : paths)
            if (path.startsWith(prefix))
                pages << path.mid(prefix.size()).toInt();
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i] != i + 1)
                return false;
        return pages.size() >= last;
    }
    static void focusSearchField(ScreenHarness &screen)
    {
        screen.click(screen.item("searchBox"));
        QTRY_COMPARE(screen.focusedName(), QString("searchField"));
    }

private slots:
    // The tiers change at their boundaries (a width equal to the boundary takes the lower
    // tier): the tiles laid out, their gaps, and the split of the top row.
    void layoutFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspect");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("genreShare"); // of the genre and search boxes together
        QTest::addColumn<qreal>("boxGap");
        QTest::newRow("600") << 600 << 3 << 0.52 << 2.0 << 3.0 / 7 << 6.0;
        QTest::newRow("601") << 601 << 3 << 0.55 << 2.0 << 3.0 / 7 << 6.0;
        QTest::newRow("700") << 700 << 3 << 0.55 << 2.0 << 3.0 / 7 << 6.0;
        QTest::newRow("701") << 701 << 4 << 0.55 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("900") << 900 << 4 << 0.55 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("901") << 901 << 5 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("1200") << 1200 << 5 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
        QTest::newRow("1201") << 1201 << 6 << 0.6 << 8.0 << 2.0 / 5 << 12.0;
    }
    void layoutFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspect);
        QFETCH(qreal, spacing);
        QFETCH(qreal, genreShare);
        QFETCH(qreal, boxGap);
#ifdef Q_OS_WIN
        if (width < windowMinimumWidth)
            QSKIP("Windows keeps the window at its minimum width");
#endif
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie", {width, 700}));
        QTRY_VERIFY(firstPageShown(screen));

        // The tiles of the first row side by side with the gap between them, then the next row.
        QQuickItem *first = screen.item("GridItem 0");
        QQuickItem *last = screen.item(QString("GridItem %1").arg(columns - 1));
        QQuickItem *below = screen.item(QString("GridItem %1").arg(columns));
        QVERIFY(first && last && below);
        QCOMPARE(first->property("entrance").toReal(), 1.0); // shown at once, no entrance
        const qreal tileWidth = (width - (columns - 1) * spacing - 16) / columns;
        QCOMPARE(first->width(), tileWidth);
        QCOMPARE(first->height(), tileWidth / aspect);
        QCOMPARE(last->y(), first->y());
        QCOMPARE(last->x() - first->x(), (columns - 1) * (tileWidth + spacing));
        QCOMPARE(below->x(), first->x());
        QCOMPARE(below->y() - first->y(), tileWidth / aspect + spacing);

        QQuickItem *genreBox = screen.item("genreBox");
        QQuickItem *searchBox = screen.item("searchBox");
        const qreal both = genreBox->width() + searchBox->width();
        QCOMPARE(genreBox->width() / both, genreShare);
        QCOMPARE(searchBox->x() - (genreBox->x() + genreBox->width()), boxGap);
        QQuickItem *backButton = screen.item("backButton");
        QCOMPARE(genreBox->x() - (backButton->x() + backButton->width()), 4.0);
        QCOMPARE(searchBox->mapToScene({searchBox->width(), 0}).x(), width - 10.0);
    }

    // Scrolling asks for page 2 once; a genre is asked for by its encoded name and pages on;
    // a submitted search stops the paging, also for the whole catalogue brought back by
    // emptying the field, until a genre is chosen again.
    void pagingGenresAndSearch()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        QCOMPARE(screen.requestedPaths().filter("sub/serie/").size(), 2);
        QVERIFY(screen.requestedPaths().contains("sub/serie/genre/get"));
        QVERIFY(screen.requestedPaths().contains("sub/serie/get?page=1"));

        downToTheEnd(screen); // rows of 6: near the end of each page the next one comes
        QVERIFY2(eachPageOnce(screen.requestedPaths(), "sub/serie/get?page=", 3),
                 qPrintable(screen.requestedPaths().join(' ')));
        QCOMPARE(tileCount(screen), 20 * paging(screen)->property("currentPage").toInt());

        // "Action & Adventure", the fourth genre.
        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("genre0"));
        press(screen, Qt::Key_Down, 4);
        QCOMPARE(screen.focusedName(), QString("genre4"));
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(firstPageShown(screen) && screen.requestedPaths().size() >= 1);
        QCOMPARE(screen.requestedPaths().filter("sub/serie/").first(),
                 QString("sub/serie/get/genre/Action%20%26%20Adventure?page=1"));
        QCOMPARE(genreLabel(screen), QString("Action & Adventure"));
        QVERIFY(paging(screen)->property("lastPage").toInt() > 1);
        downToTheEnd(screen);
        QVERIFY(eachPageOnce(screen.requestedPaths(), "sub/serie/get/genre/Action%20%26%20Adventure?page=", 2));

        // A search: its results only, no pages while scrolling through them.
        focusSearchField(screen);
        screen.type("an");
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(!paging(screen)->property("loading").toBool()
                    && screen.requestedPaths().contains("sub/serie/search"));
        QCOMPARE(screen.requestBody("sub/serie/search"), QJsonObject({{"title", "an"}}));
        QTRY_COMPARE(tileCount(screen), 41);
        QCOMPARE(screen.focusedName(), QString("searchField")); // the first tile waits for the user
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        downToTheEnd(screen);
        QCOMPARE(screen.requestedPaths().filter("page=").size(), 0);

        // Emptying the field: page 1 of everything, whatever the genre; still no paging.
        focusSearchField(screen);
        service.clearRequests();
        press(screen, Qt::Key_Backspace, 2);
        QTRY_COMPARE(screen.requestedPaths().filter("sub/serie/"), QStringList{"sub/serie/get?page=1"});
        QTRY_COMPARE(tileCount(screen), 20);
        QCOMPARE(genreLabel(screen), QString("Action & Adventure"));
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        downToTheEnd(screen);
        QCOMPARE(screen.requestedPaths().filter("page=2").size(), 0);

        // "Select Genre": everything again, with paging.
        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("genre4"));
        press(screen, Qt::Key_Up, 4);
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("genreDialog"));
        QCOMPARE(screen.focusedName(), QString("genreButton"));
        QCOMPARE(genreLabel(screen), QString("All Genres"));
        QTRY_VERIFY(firstPageShown(screen));
        QCOMPARE(screen.requestedPaths().filter("sub/serie/"), QStringList{"sub/serie/get?page=1"});
        downToTheEnd(screen);
        QVERIFY(eachPageOnce(screen.requestedPaths(), "sub/serie/get?page=", 2));
    }

    // The top row's own keys: Down from the search box enters the grid, Left goes to the
    // Favourites button, Back in the field only leaves it; a dismissed genre dialog gives
    // the focus back to the genre button.
    void topRowKeys()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));

        press(screen, Qt::Key_Up);
        QVERIFY(screen.focusedName() != "GridItem 0"); // the first row's Up leaves the grid
        focusSearchField(screen);
        screen.type("ab");
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        focusSearchField(screen);
        press(screen, Qt::Key_Left);
        QCOMPARE(screen.focusedName(), QString("favouriteButton"));
        QCOMPARE(screen.item("searchField")->property("text").toString(), QString("ab"));

        screen.item("genreButton")->forceActiveFocus(Qt::TabFocusReason);
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("genreDialog"));
        press(screen, Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialogOpen("genreDialog"));
        QCOMPARE(screen.focusedName(), QString("genreButton"));
        QTest::qWait(200);
        QCOMPARE(screen.requestedPaths().filter("sub/serie/"), QStringList()); // dismissed: nothing reloaded

        // Back, as a key or a click on the back arrow, while typing only leaves the field.
        for (const bool click : {false, true}) {
            focusSearchField(screen);
            if (click)
                screen.click(screen.item("backButton"));
            else
                press(screen, Qt::Key_Escape);
            QCOMPARE(screen.focusedName(), QString("genreButton"));
            QTest::qWait(200);
            QCOMPARE(screen.currentScreenName(), QString("SerieScreen"));
        }
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("SplashScreen"));
    }

    // Down in the search box while the searched list is on its way finds no tile to enter:
    // the old list's tiles are hidden under the placeholders.
    void downWhileASearchLoads()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        ContentService::Fault slow = answered("/api/sub/serie/search", 200, searchAnswer(3));
        slow.delayMs = 1500;
        service.setFault(slow);
        focusSearchField(screen);
        screen.type("ab");
        press(screen, Qt::Key_Return);
        QTRY_VERIFY(paging(screen)->property("loading").toBool());
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("searchField"));
        QTRY_VERIFY_WITH_TIMEOUT(!paging(screen)->property("loading").toBool(), 10000);
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        QCOMPARE(tileCount(screen), 3);
    }

    // Page 1 answered otherwise than with a list of pages: an error ends the loading with
    // an empty grid; a refusal leaves the placeholders up; a list without page numbers is
    // page 1 of 1, so scrolling asks for nothing more.
    void firstPageAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("placeholders");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<bool>("notice"); // what happened, with Retry and Back
        QTest::newRow("HTTP 500") << 500 << QByteArray("{\"status\":\"error\",\"message\":\"down\"}") << false << 0
                                  << true;
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"fail\",\"message\":\"no\"}") << true << 0 << false;
        const QJsonObject unpaged{{"status", "success"}, {"data", QJsonObject{{"data", someSeries(20)}}}};
        QTest::newRow("no page numbers") << 200 << QJsonDocument(unpaged).toJson() << false << 20 << false;
    }
    void firstPageAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, placeholders);
        QFETCH(int, tiles);
        QFETCH(bool, notice);
        service.setFault(answered("/api/sub/serie/get", status, body));
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(screen.requestedPaths().contains("sub/serie/get?page=1"));
        QTest::qWait(500);
        QCOMPARE(screen.item("gridPlaceholders")->isVisible(), placeholders);
        QCOMPARE(tileCount(screen), tiles);
        QCOMPARE(shown(screen, "loadFailedNotice"), notice);
        if (tiles > 0) {
            QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
            downToTheEnd(screen);
            QCOMPARE(screen.requestedPaths().filter("page=2").size(), 0);
        }
    }

    // A first page that could not be loaded says so and offers a way on, by keys alone:
    // Retry (focused at once) asks again, Back leaves.
    void failedFirstPageOffersAWayOn_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("outcome"); // "tiles": the catalogue shown; else the screen shown then
        QTest::newRow("Enter: Retry") << QList<int>{Qt::Key_Return} << "tiles";
        QTest::newRow("Right, Enter: Back") << QList<int>{Qt::Key_Right, Qt::Key_Return} << kFirstScreen;
    }
    void failedFirstPageOffersAWayOn()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, outcome);
        service.setFault(answered("/api/sub/serie/get", 500, R"({"status":"error","message":"down"})"));
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(shown(screen, "loadFailedNotice"));
        QCOMPARE(screen.item("loadFailedText")->property("text").toString(),
                 QString("The series could not be loaded."));
        QTRY_COMPARE(screen.focusedName(), QString("retryButton"));
        service.clearFaults();
        service.clearRequests();
        for (int key : keys)
            press(screen, Qt::Key(key));
        if (outcome == "tiles") {
            QTRY_VERIFY(firstPageShown(screen));
            QCOMPARE(screen.requestedPaths().filter("sub/serie/get?page=1").size(), 1);
            QVERIFY(!shown(screen, "loadFailedNotice"));
        } else {
            QVERIFY(screen.waitForScreen(outcome));
        }
    }

    // What a tile shows of its series, a value missing or "null" included: the year badge
    // (always there), the rating badge (only with a rating), the genre line (not for
    // "null" or blanks), the poster or its placeholder, and a long name scrolls sideways.
    void tileShowsItsSeries()
    {
        struct Case {
            QJsonObject record;
            QString year;
            bool rating;
            bool genre;
            QString poster; // what the poster area shows
            bool nameScrolls;
        };
        const QString base = service.baseUrl().toString();
        const QList<Case> cases{
            {{{"id", 101},
              {"title", "A series name far too long to fit on one tile of the grid"},
              {"poster", base + "images/serie/poster/silent-lights.svg"},
              {"year", 2021},
              {"genre", "  Drama, Crime "},
              {"rating", 8.5}},
             "2021",
             true,
             true,
             "shown",
             true},
            {{{"id", 102}, {"title", "Bare"}}, "", false, false, "none", false},
            {{{"id", 103},
              {"title", "Nulls"},
              {"poster", "null"},
              {"genre", "null"},
              {"year", "2019"},
              {"rating", "7"}},
             "2019",
             true,
             false,
             "none",
             false},
            {{{"id", 104}, {"title", "Broken"}, {"poster", base + "images/missing/none.svg"}, {"genre", "   "}},
             "",
             false,
             false,
             "failed",
             false},
        };
        QJsonArray records;
        for (const Case &c : cases)
            records.append(c.record);
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        service.setFault(answered("/api/sub/serie/search", 200,
                                  QJsonDocument(QJsonObject{{"status", "success"}, {"data", records}}).toJson()));
        focusSearchField(screen);
        press(screen, Qt::Key_Return);
        QTRY_COMPARE(tileCount(screen), int(cases.size()));

        for (int i = 0; i < cases.size(); ++i) {
            const Case &c = cases[i];
            QTRY_VERIFY(screen.item(QString("GridItem %1").arg(i)));
            QQuickItem *tile = screen.item(QString("GridItem %1").arg(i));
            const auto part = [&](const char *name) { return findItem(tile, name); };
            const QByteArray row = "tile " + QByteArray::number(i);
            QVERIFY2(part("yearBadge")->isVisible(), row);
            QCOMPARE(part("yearBadge")->property("text").toString(), c.year);
            QCOMPARE(part("ratingBadge")->isVisible(), c.rating);
            QCOMPARE(part("genreLine")->isVisible(), c.genre);
            QTRY_COMPARE_WITH_TIMEOUT(part("poster")->property("shows").toString(), c.poster, kPictureTimeoutMs);
            QCOMPARE(part("nameLine")->property("interactive").toBool(), c.nameScrolls);
        }
        QCOMPARE(findItem(screen.item("GridItem 0"), "ratingBadge")->property("text").toString(), QString("8.5"));
    }

    // The tiles' own keys on a list of 14: Left and Right in list order, Up and Down by a
    // row; a key whose move has no tile is left to the directional traversal.
    void tileKeys_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("6 columns: down a row") << 1280 << 7 << int(Qt::Key_Down) << "GridItem 13";
        QTest::newRow("6 columns: down past the end") << 1280 << 8 << int(Qt::Key_Down) << "GridItem 13";
        QTest::newRow("6 columns: up a row") << 1280 << 8 << int(Qt::Key_Up) << "GridItem 2";
        QTest::newRow("6 columns: up from the first row") << 1280 << 5 << int(Qt::Key_Up) << "searchField";
        QTest::newRow("6 columns: right to the next row") << 1280 << 5 << int(Qt::Key_Right) << "GridItem 6";
        // Passed on: the traversal finds the nearest tile to the right, up a row.
        QTest::newRow("6 columns: right on the last tile") << 1280 << 13 << int(Qt::Key_Right) << "GridItem 8";
        QTest::newRow("6 columns: left on tile 0") << 1280 << 0 << int(Qt::Key_Left) << "GridItem 0";
        QTest::newRow("5 columns: left to the row above") << 1000 << 5 << int(Qt::Key_Left) << "GridItem 4";
        QTest::newRow("5 columns: down a row") << 1000 << 8 << int(Qt::Key_Down) << "GridItem 13";
    }
    void tileKeys()
    {
        QFETCH(int, width);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie", {width, 900}));
        QTRY_VERIFY(firstPageShown(screen));
        service.setFault(answered("/api/sub/serie/search", 200, searchAnswer(14)));
        focusSearchField(screen);
        press(screen, Qt::Key_Return);
        QTRY_COMPARE(tileCount(screen), 14);
        QTRY_VERIFY(!paging(screen)->property("loading").toBool());

        QTRY_VERIFY(screen.item(QString("GridItem %1").arg(from)));
        screen.item(QString("GridItem %1").arg(from))->forceActiveFocus(Qt::TabFocusReason);
        press(screen, Qt::Key(key));
        QCOMPARE(screen.focusedName(), to);
    }

    // A click opens the series' details at once; Enter goes through the advertisement rule
    // first, so a free account with the ad switch on sees the ad before the details. Back
    // comes back to the tile.
    void openingASeries_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("ad");
        QTest::newRow("free, Enter") << false << false << true;
        QTest::newRow("free, click") << false << true << false;
        QTest::newRow("premium, Enter") << true << false << false;
    }
    void openingASeries()
    {
        QFETCH(bool, premium);
        QFETCH(bool, byClick);
        QFETCH(bool, ad);
        ScreenHarness screen(service);
        screen.signIn();
        if (premium)
            screen.store().setValue("isPremium", QString("1"));
        else
            becomeFreeWithAds(screen);
        QVERIFY(openSection(screen, "/serie"));
        QTRY_VERIFY(firstPageShown(screen));
        PushLog pushes(screen.app());
        const qint64 secondId = recordId(screen, 1);
        QVERIFY(secondId > 0);

        if (byClick) {
            screen.click(screen.item("GridItem 1"));
        } else {
            press(screen, Qt::Key_Right);
            press(screen, Qt::Key_Return);
        }
        if (ad) {
            QCOMPARE(pushes.spy.size(), 0);
            QTRY_VERIFY(adShown(screen));
            QCOMPARE(pushes.spy.size(), 0);
            QTRY_VERIFY(!adShown(screen));
        }
        QTRY_COMPARE(pushes.spy.size(), 1);
        QVERIFY(!adShown(screen));
        QCOMPARE(pushes.lastFile(), QString("SerieInfoScreen.qml"));
        QCOMPARE(pushes.lastProperties().value("serieId").toLongLong(), secondId);
        QVERIFY(screen.waitForScreen("SerieInfoScreen"));

        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("SerieScreen"));
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 1"));
        QCOMPARE(tileCount(screen), 20);
    }
};

QTEST_MAIN(TestSerieScreen)
#include "tst_serie_screen.moc"
