// The movie details screen in the real window against the stand-in service: the record
// and its placeholder, Play through the sources dialog to the content gate, the trailer,
// the favourite mark both ways (refusals included) and the keys.
#include "ServiceTest.h"
#include "BrowserSpy.h"
#include "LiveTvScreens.h"

using namespace LiveTv;

// Each test builds its own harness on the shared service object, signs in and then opens the
// movie, because what the screen asks for on opening depends on the account. Service faults meant
// for the opening requests are set before it. Tests that press a button first wait for loaded(),
// and those that count a button's requests clear the log after that wait, so the two opening
// requests do not mix in.
class TestMovieInfoScreen : public ServiceTest
{
    Q_OBJECT
    // The details screen of a movie, pushed the way the catalogue pushes it.
    static bool openMovie(ScreenHarness &screen, qint64 contentId)
    {
        // The harness has to be loaded before a screen can be pushed on it; a failure comes back
        // as false, so the caller's QVERIFY stops the test there.
        if (!screen.load())
            return false;
        return screen.open(&App::openMovieInfo, contentId);
    }
    // Gives access to the values behind the screen, for comparing a shown text with the full value
    // it came from.
    static QObject *movieModel(const ScreenHarness &screen) { return model(screen, "movieModel"); }
    // Readiness is judged by the details being visible, not by the requests having been answered,
    // so a test that waits for it can use the buttons right away.
    static bool loaded(const ScreenHarness &screen) { return shown(screen, "details"); }
    // The item is used without a null check, so the name must be one that exists on the screen at
    // that moment.
    static QString text(const ScreenHarness &screen, const QString &name)
    {
        return item(screen, name)->property("text").toString();
    }
    // Gives an action the focus the way the arrows do and activates it with Enter.
    static void activate(ScreenHarness &screen, const QString &button)
    {
        // The tab reason makes this count as keyboard focus, which Qt Quick controls tell apart
        // from focus set by a click or by code.
        item(screen, button)->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return);
    }
    static QString sourceText(const ScreenHarness &screen, int row, int line)
    {
        QList<QQuickItem *> texts;
        // The walk is depth first and takes an item before its children, so the order of the texts
        // follows the order of the child items. A std::function is used because the lambda has to
        // call itself by name.
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            // The class is matched by its name, since QQuickText is declared only in a private Qt
            // header.
            if (at->inherits("QQuickText"))
                texts << at;
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        collect(item(screen, QString("source%1").arg(row)));
        // QList::value() gives a null pointer for an index out of range, so a missing line becomes
        // an empty string and fails the comparison instead of crashing.
        return texts.value(line) ? texts.value(line)->property("text").toString() : QString();
    }

private slots:
    // The placeholder shows until the record and the favourite mark have both come; the
    // record is asked for by the movie's id, then the favourites; nothing has the focus.
    void placeholderUntilTheRecordArrives()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        // Holding the record back for 800 ms leaves time to see the placeholder. The fault must be
        // in place before the screen opens, because opening sends the request.
        service.setFault(delayed("/api/sub/movie/get/1", 800));
        QVERIFY(openMovie(screen, 1));
        QVERIFY(shown(screen, "placeholder"));
        QVERIFY(!loaded(screen));
        QTRY_VERIFY(loaded(screen));
        QVERIFY(!shown(screen, "placeholder"));
        // The whole list is compared, so a repeated request, an additional one or the reverse
        // order fails.
        QCOMPARE(serviceCalls(screen), (QStringList{"sub/movie/get/1", "sub/favourite/get"}));
        QCOMPARE(screen.requestBody("sub/favourite/get").value("content_type").toString(), QString("movie"));
        QCOMPARE(text(screen, "name"), QString("The Lantern Keeper"));
        QCOMPARE(text(screen, "durationValue"), QString("2h 13m"));
        QCOMPARE(text(screen, "releaseValue"), QString("2021-03-14"));
        QCOMPARE(text(screen, "actorsValue"), QString("Hnin Wai, Kenji Mori"));
        QVERIFY(text(screen, "description").startsWith("The Lantern Keeper f"));
        // Compared without a retry: the details may appear only once the mark is known, so the
        // button must never be caught with the unmarked text here.
        QCOMPARE(text(screen, "favouriteButton"), QString("Favourited"));
        // With no button focused, the active focus item is the screen itself, which is how it
        // still receives the first arrow key.
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());
        // The picture loads on its own after the details are up, so it gets a separate, named
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(item(screen, "poster")->property("status").toInt(), 1,
                                  kPictureTimeoutMs); // Image.Ready
    }

    // What a record shows: rating always with a fraction, chips only for real values, the
    // Trailer button only with a trailer; a refused record shows the first values, and a
    // field of another type is shown as written instead of keeping the placeholder.
    void recordsAsShown_data()
    {
        QTest::addColumn<qint64>("id");
        // False in every row: even a movie the service does not know must end in the details view
        // and not stay on the placeholder.
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<bool>("yearChip");
        QTest::addColumn<bool>("genreChip");
        QTest::addColumn<bool>("trailer");
        QTest::addColumn<bool>("posterCard");
        QTest::newRow("full record") << qint64(1) << false << "The Lantern Keeper"
                                     << "7.8" << true << true << true << true;
        QTest::newRow("no trailer") << qint64(2) << false << "Paper Tigers"
                                    << "5.5" << true << true << false << true;
        QTest::newRow("rating text") << qint64(4) << false << "Silent Harbour"
                                     << "7.5" << true << true << false << true;
        QTest::newRow("whole rating") << qint64(5) << false << "The Crimson Frontier"
                                      << "8.0" << true << true << true << true;
        // A rating that is no number falls back to "0.0", the same text as a record without any
        // rating in the next row.
        QTest::newRow("rating abc") << qint64(6) << false << "Golden Signal"
                                    << "0.0" << true << true << false << true;
        QTest::newRow("no rating") << qint64(7) << false << "Midnight Tide"
                                   << "0.0" << true << true << false << true;
        QTest::newRow("year N/A") << qint64(10) << false << "Hidden Compass"
                                  << "8.0" << false << true << false << true;
        QTest::newRow("year empty") << qint64(11) << false << "Last Crown"
                                    << "6.2" << false << true << false << true;
        QTest::newRow("no year") << qint64(12) << false << "Northern Night"
                                 << "4.4" << false << true << false << true;
        QTest::newRow("no poster") << qint64(13) << false << "The Broken Lantern"
                                   << "8.1" << true << true << true << false;
        QTest::newRow("no genre") << qint64(16) << false << "Velvet Frontier"
                                  << "8.2" << true << false << false << true;
        // With no record the name is empty, the rating is "0.0" and both chips and the trailer are
        // hidden. The poster card stays, unlike in the "no poster" row, where a record did arrive.
        QTest::newRow("unknown movie") << qint64(99999) << false << ""
                                       << "0.0" << false << false << false << true;
        QTest::newRow("name a number") << qint64(160) << false << "1984"
                                       << "7.5" << true << true << false << true;
    }
    void recordsAsShown()
    {
        QFETCH(qint64, id);
        QFETCH(bool, placeholder);
        QFETCH(QString, name);
        QFETCH(QString, rating);
        QFETCH(bool, yearChip);
        QFETCH(bool, genreChip);
        QFETCH(bool, trailer);
        QFETCH(bool, posterCard);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openMovie(screen, id));
        // Both opening requests, the record and the favourites, must have gone out before the
        // placeholder is judged; earlier it would be visible for every row.
        QTRY_COMPARE(serviceCalls(screen).size(), 2);
        QTRY_COMPARE(shown(screen, "placeholder"), placeholder);
        // A short pause and a second look make sure the state has settled and was not just passed
        // through.
        QTest::qWait(100);
        QCOMPARE(shown(screen, "placeholder"), placeholder);
        // Exactly one of the two views is visible at a time.
        QCOMPARE(loaded(screen), !placeholder);
        if (placeholder)
            return;
        QCOMPARE(text(screen, "name"), name);
        QCOMPARE(text(screen, "ratingValue"), rating);
        QCOMPARE(shown(screen, "yearChip"), yearChip);
        QCOMPARE(shown(screen, "genreChip"), genreChip);
        QCOMPARE(shown(screen, "trailerButton"), trailer);
        QCOMPARE(shown(screen, "posterCard"), posterCard);
        // These three actions do not depend on the record, so they are expected in every row, the
        // unknown movie included.
        QVERIFY(shown(screen, "playButton") && shown(screen, "favouriteButton") && shown(screen, "detailsButton"));
    }

    // Play asks for the sources each time and shows them; Enter on one goes through the
    // content gate: the on-demand player for a premium account (the dialog waits under
    // it), the premium dialog for a free one.
    void sourceGoesThroughTheGate_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::newRow("premium") << true;
        QTest::newRow("free") << false;
    }
    // Both accounts share the steps up to Enter on the first source and part only there, so the
    // list, its lock and its tick are expected to be the same for a free account as for a premium
    // one.
    void sourceGoesThroughTheGate()
    {
        QFETCH(bool, premium);
        LiveTvHarness screen(service);
        signIn(screen, premium);
        QVERIFY(openMovie(screen, 1));
        QTRY_VERIFY(loaded(screen));
        service.clearRequests();
        activate(screen, "playButton");
        QTRY_VERIFY(screen.dialogOpen("movieSourcesDialog"));
        // The dialog being open does not mean the list has come, so the two are waited for
        // separately before the rows are read.
        QTRY_VERIFY(sourcesShown(screen));
        QCOMPARE(serviceCalls(screen), QStringList{"sub/movie/source/get/1"});
        QCOMPARE(item(screen, "sourcesList")->property("count").toInt(), 3);
        QCOMPARE(sourceText(screen, 0, 0), QString("HD Server 1"));
        QCOMPARE(sourceText(screen, 0, 1), QString("1080p - m3u8"));
        QVERIFY(findItem(item(screen, "source0"), "lock"));
        QVERIFY(findItem(item(screen, "source1"), "tick"));

        QTRY_COMPARE(screen.focusedName(), QString("source0")); // the dialog opens ready
        screen.press(Qt::Key_Return);
        if (!premium) {
            QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
            // Gives a player that should not open the time to appear before the current screen is
            // checked.
            QTest::qWait(200);
            QCOMPARE(screen.currentScreenName(), QString("MovieInfoScreen"));
            QVERIFY(screen.dialogOpen("movieSourcesDialog"));
            // The remaining steps return from the player, which a free account never reaches.
            return;
        }
        QVERIFY(screen.waitForScreen("MediaPlayerScreen"));
        // Only the end of the address is compared, which leaves out the part that depends on where
        // the service runs.
        QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/vod/index.m3u8"));
        QCOMPARE(screen.currentScreen()->property("title").toString(), QString("The Lantern Keeper"));
        QCOMPARE(screen.currentScreen()->property("live").toBool(), false);
        // The dialog closes while the player is on top and opens again on the way back, with the
        // focus on the source that was played.
        QTRY_VERIFY(!screen.dialogOpen("movieSourcesDialog"));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("MovieInfoScreen"));
        QTRY_VERIFY(screen.dialogOpen("movieSourcesDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("source0"));

        // Closed, Play again: the sources are asked for again; a failing answer leaves the
        // earlier list in place.
        screen.press(Qt::Key_Escape);
        // This asks for the dialog to be gone altogether, a stronger check than dialogOpen(), so
        // the next Play has to create its list view anew.
        QTRY_VERIFY(!screen.dialog("movieSourcesDialog"));
        QCOMPARE(screen.focusedName(), QString("playButton"));
        service.clearRequests();
        // Set only now, after one successful Play, so there is an earlier list to fall back on. In
        // noSourcesFound the same failure on a first Play gives the "No sources found." message.
        service.setFault(answered("/api/sub/movie/source/get/1", 500));
        // Closing the dialog gave the focus back to Play, so Enter alone is enough.
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(sourcesShown(screen));
        QCOMPARE(serviceCalls(screen), QStringList{"sub/movie/source/get/1"});
        QCOMPARE(item(screen, "sourcesList")->property("count").toInt(), 3);
    }

    // A movie without sources, or a first Play whose request fails.
    void noSourcesFound_data()
    {
        QTest::addColumn<qint64>("id");
        // Zero means that no fault is set and the service gives its own answer.
        QTest::addColumn<int>("status");
        QTest::newRow("none") << qint64(10) << 0;
        // Movie 1 does have sources, three in the test above, so an empty dialog here can come
        // only from the failed request.
        QTest::newRow("request failed") << qint64(1) << 500;
    }
    // Both rows must look the same to the user: the message in place of the list, and a dialog
    // that can still be closed from the keyboard.
    void noSourcesFound()
    {
        QFETCH(qint64, id);
        QFETCH(int, status);
        LiveTvHarness screen(service);
        signIn(screen, true);
        if (status)
            service.setFault(answered(QString("/api/sub/movie/source/get/%1").arg(id), status));
        QVERIFY(openMovie(screen, id));
        QTRY_VERIFY(loaded(screen));
        activate(screen, "playButton");
        QTRY_VERIFY(shown(screen, "sourcesMessage"));
        QCOMPARE(text(screen, "sourcesMessage"), QString("No sources found."));
        QVERIFY(!shown(screen, "sourcesList"));
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("closeButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialog("movieSourcesDialog"));
        QCOMPARE(screen.currentScreenName(), QString("MovieInfoScreen"));
    }

    // The trailer is a YouTube video id: its watch page opens in the browser.
    void trailerOpensTheWatchPage()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        // Must exist before the button is activated, since it records the addresses opened from
        // then on.
        BrowserSpy browser;
        QVERIFY(openMovie(screen, 1));
        QTRY_VERIFY(loaded(screen));
        activate(screen, "trailerButton");
        // Comparing the whole list also proves that the page was opened once and not twice.
        QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl("https://www.youtube.com/watch?v=kolmiraTrailer001")});
        QCOMPARE(screen.currentScreenName(), QString("MovieInfoScreen"));
    }

    // The favourite mark both ways; a refusal says so and leaves the mark as it was.
    void favouriteToggles_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("refusedPath");
        QTest::addColumn<QString>("toast");
        // The button text expected at the end. For a refused row it equals the text before the
        // press: movie 2 stays "Favourite" and movie 1 stays "Favourited".
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("request");
        QTest::newRow("add") << qint64(2) << ""
                             << "Added to Favourites"
                             << "Favourited"
                             << "sub/favourite/add";
        QTest::newRow("add refused") << qint64(2) << "/api/sub/favourite/add"
                                     << "Failed to add to Favourites"
                                     << "Favourite"
                                     << "sub/favourite/add";
        // Movie 1 is the premium account's first favourite: entry 1.
        QTest::newRow("delete") << qint64(1) << ""
                                << "Deleted from Favourites"
                                << "Favourite"
                                << "sub/favourite/delete/1";
        QTest::newRow("delete refused") << qint64(1) << "/api/sub/favourite/delete/1"
                                        << "Failed to delete from Favourites"
                                        << "Favourited"
                                        << "sub/favourite/delete/1";
    }
    void favouriteToggles()
    {
        QFETCH(qint64, id);
        QFETCH(QString, refusedPath);
        QFETCH(QString, toast);
        QFETCH(QString, after);
        QFETCH(QString, request);
        LiveTvHarness screen(service);
        signIn(screen, true);
        // The refusal travels with HTTP status 200 and is visible only in the body, so the screen
        // has to read the status field to notice it.
        if (!refusedPath.isEmpty())
            service.setFault(answered(refusedPath, 200, R"({"status":"error","message":"Not allowed"})"));
        QVERIFY(openMovie(screen, id));
        QTRY_VERIFY(loaded(screen));
        const QString before = text(screen, "favouriteButton");
        // Checks the starting point, without which a refused row could pass on a mark that was
        // wrong from the beginning.
        QCOMPARE(before, id == 1 ? QString("Favourited") : QString("Favourite"));
        service.clearRequests();
        activate(screen, "favouriteButton");
        QTRY_COMPARE(screen.toast(), toast);
        // Read without a retry, so the mark must already be right when the toast appears.
        QCOMPARE(text(screen, "favouriteButton"), after);
        // Looks for the expected request among the others instead of fixing the whole list, so
        // further requests after the change are allowed.
        QVERIFY(serviceCalls(screen).contains(request));
        // Runs for the refused add as well, since the request is the same whatever the answer.
        // Both add rows use movie 2, which is why its name, rating and year can be written out
        // here.
        if (request == "sub/favourite/add") {
            const QJsonObject body = screen.requestBody(request);
            QCOMPARE(body.value("content_id").toInteger(), id);
            QCOMPARE(body.value("content_name").toString(), QString("Paper Tigers"));
            QCOMPARE(body.value("content_type").toString(), QString("movie"));
            QCOMPARE(body.value("rating").toDouble(), 5.5);
            QCOMPARE(body.value("year").toString(), QString("2018"));
        }
        // What the service holds now agrees with the button.
        if (refusedPath.isEmpty()) {
            // Leaving and opening the movie again makes a new screen ask the service, so the text
            // no longer comes from what the first screen remembered. The harness is already
            // loaded, hence open() directly and not openMovie().
            service.clearRequests();
            screen.press(Qt::Key_Escape);
            QVERIFY(screen.waitForScreen(kFirstScreen));
            QVERIFY(screen.open(&App::openMovieInfo, id));
            QTRY_VERIFY(loaded(screen));
            QCOMPARE(text(screen, "favouriteButton"), after);
        }
    }

    // Arrows reach the actions and the back button; Details shows the whole description;
    // Back closes the dialog, then the screen.
    void keysMoveAmongActionsAndBackLeaves()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openMovie(screen, 2)); // no trailer: Play, Favourite, Details
        QTRY_VERIFY(loaded(screen));
        QStringList reached;
        // No action has the focus at the start, so the first Down lands on Play. Two Rights reach
        // Details, the third stays there because the row does not wrap, and two Lefts lead back to
        // Play.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left})
            press(screen, key), reached << screen.focusedName();
        QCOMPARE(reached,
                 (QStringList{"playButton", "favouriteButton", "detailsButton", "detailsButton", "favouriteButton",
                              "playButton"}));
        // Play has the focus at this point and is given time to reach its width of 170, while
        // Favourite, without the focus, is at 150.
        QTRY_COMPARE(item(screen, "playButton")->width(), 170.0);
        QCOMPARE(item(screen, "favouriteButton")->width(), 150.0);
        press(screen, Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        press(screen, Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("playButton")); // the action nearest below

        item(screen, "detailsButton")->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("detailsDialog"));
        QCOMPARE(screen.dialogItem("detailsDialog", "noticeTitle")->property("text").toString(),
                 QString("Description"));
        // Compared with the model's own value, so the dialog must carry the complete text and not
        // a shortened one.
        QCOMPARE(screen.dialogItem("detailsDialog", "noticeText")->property("text").toString(),
                 movieModel(screen)->property("description").toString());
        // Keeps the comparison above from passing on two empty or trivially short texts.
        QVERIFY(movieModel(screen)->property("description").toString().size() > 40);
        // The first Escape may close only the dialog: the movie screen stays and Details has the
        // focus again. The second one then leaves the screen.
        screen.press(Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialogOpen("detailsDialog"));
        QCOMPARE(screen.currentScreenName(), QString("MovieInfoScreen"));
        QCOMPARE(screen.focusedName(), QString("detailsButton"));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
    }
};

// Supplies main(). The moc file is included after it because a class with Q_OBJECT defined in a
// source file needs its generated code in that same file.
QTEST_MAIN(TestMovieInfoScreen)
#include "tst_movie_info_screen.moc"
