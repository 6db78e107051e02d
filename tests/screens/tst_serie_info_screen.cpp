// The series details screen in the real window against the stand-in service: what opening
// asks for, seasons highlighted by the focus but loaded only when chosen, episodes newest
// first with the watched marks of both lists, an episode's sources through the content gate
// and the play recorded on this machine once, the favourite toggle with the service's
// refusals, the trailer and description buttons, and the sizes that follow the window.
#include "ServiceTest.h"
#include "BrowserSpy.h"
#include "LiveTvScreens.h"

using namespace LiveTv;

namespace {
const QString kScreen = QStringLiteral("SerieInfoScreen");
} // namespace

class TestSerieInfoScreen : public ServiceTest
{
    Q_OBJECT
    // Opens the details of a series on top of the first screen, as the catalogue does.
    static bool openSerie(ScreenHarness &screen, int serieId)
    {
        if (!screen.load())
            return false;
        return screen.open(&App::openSerieInfo, serieId);
    }
    static QObject *serieModel(const ScreenHarness &screen) { return model(screen, "serieModel"); }
    static bool loaded(const ScreenHarness &screen)
    {
        QObject *m = serieModel(screen);
        return m && !m->property("loading").toBool() && shown(screen, "header");
    }
    static bool seasonsShown(const ScreenHarness &screen)
    {
        QQuickItem *chip = item(screen, "season0");
        return loaded(screen) && chip && chip->height() > 0;
    }
    static int highlighted(const ScreenHarness &screen)
    {
        return serieModel(screen)->property("highlightedSeason").toInt();
    }
    // The rows of the episode list as shown: title, and "watched" when it carries the mark.
    static QStringList episodeRows(const ScreenHarness &screen)
    {
        QStringList rows;
        const int n = item(screen, "episodeList")->property("count").toInt();
        for (int i = 0; i < n; ++i) {
            QQuickItem *row = item(screen, QString("episode%1").arg(i));
            if (!row)
                return rows << "(not built)";
            const bool watched = row->property("watched").toBool();
            if (findItem(row, "watchedMark")->isVisible() != watched)
                return rows << "(mark drawn wrong)";
            rows << row->property("text").toString() + (watched ? " watched" : "");
        }
        return rows;
    }
    static QStringList episodeCalls(const ScreenHarness &screen)
    {
        QStringList calls = serviceCalls(screen);
        calls.removeIf([](const QString &path) { return !path.startsWith("sub/serie/episode/get/"); });
        return calls;
    }
    static QString favouriteLabel(const ScreenHarness &screen)
    {
        return item(screen, "favouriteButton")->property("text").toString();
    }
    // Gives a control the focus the way the arrows do and activates it with Enter.
    static void enter(ScreenHarness &screen, const QString &name)
    {
        item(screen, name)->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return);
    }
    // Chooses a season with Enter and waits for its episodes and the watch history.
    static bool chooseSeason(ScreenHarness &screen, int index, int episodes)
    {
        const int historyCalls = count(serviceCalls(screen), "sub/watched/get");
        enter(screen, QString("season%1").arg(index));
        return QTest::qWaitFor([&] {
            return count(serviceCalls(screen), "sub/watched/get") > historyCalls
                && item(screen, "episodeList")->property("count").toInt() == episodes
                && item(screen, QString("episode%1").arg(episodes - 1));
        });
    }
    QStringList localWatched(ScreenHarness &screen)
    {
        return screen.context().preferences.textList("urlList").value_or(QStringList{"(none)"});
    }

private slots:
    // Opening asks for the record, the favourite mark and then the seasons, shows the
    // placeholder until the record is there (nothing to focus on it), and chooses no season.
    // A refused record keeps the placeholder and asks for no seasons.
    void openingLoadsDetailsAndSeasons_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("record") << false;
        QTest::newRow("record refused") << true;
    }
    void openingLoadsDetailsAndSeasons()
    {
        QFETCH(bool, refused);
        LiveTvHarness screen(service);
        signIn(screen, true);
        if (refused)
            service.setFault(answered("/api/sub/serie/get/1", 200, R"({"status":"error","message":"gone"})"));
        else
            service.setFault(delayed("/api/sub/serie/get/1", 700));
        QVERIFY(openSerie(screen, 1));
        QVERIFY(shown(screen, "placeholder"));
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());

        if (refused) {
            QTRY_COMPARE(count(serviceCalls(screen), "sub/favourite/get"), 1);
            QTest::qWait(400);
            QVERIFY(shown(screen, "placeholder"));
            QCOMPARE(serviceCalls(screen), (QStringList{"sub/serie/get/1", "sub/favourite/get"}));
        } else {
            QTRY_VERIFY(seasonsShown(screen));
            QVERIFY(!shown(screen, "placeholder"));
            QCOMPARE(serviceCalls(screen),
                     (QStringList{"sub/serie/get/1", "sub/favourite/get", "sub/serie/season/get/1"}));
            QCOMPARE(service.requests().first().toObject().value("method").toString(), QString("POST"));
            QCOMPARE(item(screen, "title")->property("text").toString(), QString("Silent Lights"));
            QCOMPARE(findItem(item(screen, "ratingRow"), "value")->property("text").toString(), QString("8.7"));
            QCOMPARE(findItem(item(screen, "castRow"), "value")->property("text").toString(),
                     QString("Mira Holt, Daniel Osei, Lena Vogt"));
            QCOMPARE(item(screen, "seasonList")->property("count").toInt(), 2);
            QCOMPARE(item(screen, "season1")->property("text").toString(), QString("Season 2"));
            QCOMPARE(highlighted(screen), -1);
            QCOMPARE(item(screen, "episodeList")->property("count").toInt(), 0);
            QCOMPARE(favouriteLabel(screen), QString("Favourite"));
            QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());
            // The first arrow enters at the back button; Back leaves.
            screen.press(Qt::Key_Down);
            QCOMPARE(screen.focusedName(), QString("backButton"));
        }
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
    }

    // Arrows over the chips highlight them and load nothing; Enter loads the focused one,
    // also when it is already highlighted; a click loads only a chip not highlighted. The
    // episodes come newest first, marked from the account's history (1, "2", 6) and from
    // this machine's list.
    void seasonsAndEpisodes()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        screen.context().preferences.setTextList("urlList", {"8", "3"});
        QVERIFY(openSerie(screen, 1));
        QTRY_VERIFY(seasonsShown(screen));
        service.clearRequests();

        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("season0"));
        QCOMPARE(highlighted(screen), 0);
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("season1"));
        QCOMPARE(highlighted(screen), 1);
        screen.press(Qt::Key_Up);
        screen.press(Qt::Key_Down);
        QTest::qWait(300);
        QVERIFY(serviceCalls(screen).isEmpty());

        // Enter on the highlighted chip loads it.
        screen.press(Qt::Key_Return);
        QTRY_COMPARE(item(screen, "episodeList")->property("count").toInt(), 5);
        QTRY_COMPARE(serviceCalls(screen), (QStringList{"sub/serie/episode/get/2", "sub/watched/get"}));
        QCOMPARE(screen.requestBody("sub/watched/get").value("user_email").toString(),
                 QString(DemoAccounts::premiumEmail));
        QTRY_COMPARE(episodeRows(screen),
                     (QStringList{"Episode 5", "Episode 4 watched", "Episode 3", "Episode 2 watched", "Episode 1"}));
        QCOMPARE(screen.focusedName(), QString("season1"));

        // The arrows reach the rows.
        screen.press(Qt::Key_Right);
        QVERIFY(screen.focusedName().startsWith("episode"));

        // A click on the highlighted chip does nothing; on another, it loads that season.
        service.clearRequests();
        screen.click(item(screen, "season1"));
        QTest::qWait(300);
        QVERIFY(episodeCalls(screen).isEmpty());
        screen.click(item(screen, "season0"));
        QTRY_COMPARE(episodeCalls(screen), QStringList{"sub/serie/episode/get/1"});
        QCOMPARE(highlighted(screen), 0);
        QTRY_COMPARE(episodeRows(screen),
                     (QStringList{"Episode 4", "Episode 3 watched", "Episode 2 watched", "Episode 1 watched"}));
    }

    // An episode's sources in the dialog, first row drawn as selected; a source goes
    // through the content gate (the on-demand player for a premium account, the premium
    // offer otherwise); the episode is marked watched at once and recorded once, however
    // often it is played; the dialog waits under the player.
    void sourcesPlayAndRecordTheEpisodeOnce_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::newRow("premium") << true;
        QTest::newRow("free") << false;
    }
    void sourcesPlayAndRecordTheEpisodeOnce()
    {
        QFETCH(bool, premium);
        LiveTvHarness screen(service);
        signIn(screen, premium);
        screen.context().preferences.setTextList("urlList", {"77"});
        QVERIFY(openSerie(screen, 1));
        QTRY_VERIFY(seasonsShown(screen));
        QVERIFY(chooseSeason(screen, 0, 4));
        // The free account's history holds episode 7, not of this season.
        QCOMPARE(item(screen, "episode0")->property("watched").toBool(), false);
        QCOMPARE(item(screen, "episode0")->property("text").toString(), QString("Episode 4"));

        service.clearRequests();
        enter(screen, "episode0");
        QTRY_VERIFY(screen.dialogOpen("episodeSourcesDialog"));
        QTRY_VERIFY(sourcesShown(screen));
        QCOMPARE(serviceCalls(screen), QStringList{"sub/serie/episode/source/get/4"});
        QCOMPARE(item(screen, "sourcesList")->property("count").toInt(), 3);
        QCOMPARE(serieModel(screen)->property("selectedSource").toInt(), 0);
        QVERIFY(findItem(item(screen, "source0"), "lockIcon"));
        QVERIFY(findItem(item(screen, "source1"), "playIcon"));

        // The dialog opens ready: its first row has the focus.
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("source1"));
        QObject *details = serieModel(screen); // the player covers the screen next
        screen.press(Qt::Key_Return);
        QCOMPARE(details->property("selectedSource").toInt(), 1);
        if (premium) {
            QVERIFY(screen.waitForScreen("MediaPlayerScreen"));
            QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/movie.mp4"));
            QCOMPARE(screen.currentScreen()->property("title").toString(), QString("Episode 4"));
        } else {
            QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
            QCOMPARE(screen.currentScreenName(), kScreen);
        }
        QCOMPARE(localWatched(screen), (QStringList{"77", "4"}));
        QVERIFY(item(screen, "episode0")->property("watched").toBool());

        // Back to the dialog, with the focus on the row chosen; playing it again adds nothing.
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kScreen));
        QTRY_VERIFY(screen.dialogOpen("episodeSourcesDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("source1"));
        screen.press(Qt::Key_Return);
        if (premium) {
            QVERIFY(screen.waitForScreen("MediaPlayerScreen"));
            screen.press(Qt::Key_Escape);
            QVERIFY(screen.waitForScreen(kScreen));
            QTRY_VERIFY(screen.dialogOpen("episodeSourcesDialog"));
        } else {
            QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        }
        QCOMPARE(localWatched(screen), (QStringList{"77", "4"}));
        settlePictures(screen);
    }

    // No sources, or a refused answer: a notification and no dialog, also right after an
    // episode that had sources.
    void episodeWithoutSources()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSerie(screen, 1));
        QTRY_VERIFY(seasonsShown(screen));
        QVERIFY(chooseSeason(screen, 1, 5));
        enter(screen, "episode3"); // id 6: one source
        QTRY_VERIFY(screen.dialogOpen("episodeSourcesDialog"));
        screen.press(Qt::Key_Escape);
        QTRY_VERIFY(!screen.dialog("episodeSourcesDialog"));

        enter(screen, "episode4"); // id 5: none
        QTRY_COMPARE(screen.toast(), QString("No sources available"));
        // That toast goes first, so the refusal's own is the one seen.
        QTRY_COMPARE_WITH_TIMEOUT(screen.toast(), QString(), 10000);
        service.setFault(answered("/api/sub/serie/episode/source/get/7", 200, R"({"status":"error","message":"no"})"));
        enter(screen, "episode2");
        QTRY_COMPARE(count(serviceCalls(screen), "sub/serie/episode/source/get/7"), 1);
        QTRY_COMPARE(screen.toast(), QString("No sources available"));
        QVERIFY(!screen.dialog("episodeSourcesDialog"));
        QCOMPARE(screen.focusedName(), QString("episode2"));
    }

    // The toggle both ways against the service, its refusals, and a rating that is not a
    // number (the toggle then does nothing).
    void favouriteToggle_data()
    {
        QTest::addColumn<int>("serieId");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("add") << 1 << false << "Favourite"
                             << "Added to Favourites"
                             << "Remove Favourite";
        QTest::newRow("add refused") << 1 << true << "Favourite"
                                     << "Failed to add to Favourites"
                                     << "Favourite";
        QTest::newRow("remove") << 2 << false << "Remove Favourite"
                                << "Removed from Favourites"
                                << "Favourite";
        QTest::newRow("remove refused") << 2 << true << "Remove Favourite"
                                        << "Failed to remove from Favourites"
                                        << "Remove Favourite";
        QTest::newRow("rating N/A") << 23 << false << "Favourite"
                                    << ""
                                    << "Favourite";
        QTest::newRow("no rating") << 37 << false << "Favourite"
                                   << ""
                                   << "Favourite";
    }
    void favouriteToggle()
    {
        QFETCH(int, serieId);
        QFETCH(bool, refuse);
        QFETCH(QString, before);
        QFETCH(QString, message);
        QFETCH(QString, after);
        LiveTvHarness screen(service);
        signIn(screen, true);
        const qint64 entryId = QCoro::waitFor(screen.context().favourites.getFavouriteId("serie", serieId));
        const QString call
            = before == "Favourite" ? "sub/favourite/add" : QString("sub/favourite/delete/%1").arg(entryId);
        if (refuse)
            service.setFault(answered("/api/" + call, 200, R"({"status":"error","message":"not now"})"));
        QVERIFY(openSerie(screen, serieId));
        QTRY_VERIFY(loaded(screen));
        QTRY_COMPARE(favouriteLabel(screen), before);
        service.clearRequests();

        enter(screen, "favouriteButton");
        if (message.isEmpty()) {
            QTest::qWait(500);
            QVERIFY(serviceCalls(screen).isEmpty());
            QCOMPARE(screen.toast(), QString());
        } else {
            QTRY_COMPARE(screen.toast(), message);
            QVERIFY(serviceCalls(screen).contains(call));
        }
        QCOMPARE(favouriteLabel(screen), after);
        if (call == "sub/favourite/add" && !message.isEmpty()) {
            const QJsonObject body = screen.requestBody(call);
            QCOMPARE(body.value("content_id").toInteger(), qint64(serieId));
            QCOMPARE(body.value("content_type").toString(), QString("serie"));
            QCOMPARE(body.value("content_name").toString(), QString("Silent Lights"));
            QCOMPARE(body.value("rating").toDouble(), 8.7);
        }
        // What the service holds now.
        const bool favourite = QCoro::waitFor(screen.context().favourites.checkFavourite(serieId, "serie"));
        QCOMPARE(favourite, after == "Remove Favourite");

        // And back the other way, unless refused or not a number.
        if (!refuse && !message.isEmpty()) {
            enter(screen, "favouriteButton");
            QTRY_COMPARE(favouriteLabel(screen), before);
        }
    }

    // The Trailer button shows only for a trailer that is neither "" nor "N/A" and opens
    // its YouTube page; Description shows the text ("N/A" when there is none).
    void trailerAndDescription_data()
    {
        QTest::addColumn<int>("serieId");
        QTest::addColumn<QString>("trailer"); // "" when no button
        QTest::addColumn<QString>("description");
        QTest::newRow("trailer") << 1 << "kolmiraTrailer001"
                                 << "Silent Lights follows Mira Holt through 3 seasons of changing fortunes.";
        QTest::newRow("empty trailer") << 7 << ""
                                       << "Hidden Lights follows";
        QTest::newRow("trailer N/A") << 11 << ""
                                     << "Broken Lights follows";
        QTest::newRow("no trailer") << 13 << ""
                                    << "Distant Lights follows";
        QTest::newRow("no description") << 19 << "kolmiraTrailer019"
                                        << "N/A";
    }
    void trailerAndDescription()
    {
        QFETCH(int, serieId);
        QFETCH(QString, trailer);
        QFETCH(QString, description);
        LiveTvHarness screen(service);
        signIn(screen, true);
        BrowserSpy browser;
        QVERIFY(openSerie(screen, serieId));
        QTRY_VERIFY(loaded(screen));
        QCOMPARE(shown(screen, "trailerButton"), !trailer.isEmpty());
        QVERIFY(shown(screen, "descriptionButton"));
        QVERIFY(shown(screen, "favouriteButton"));
        if (!trailer.isEmpty()) {
            enter(screen, "trailerButton");
            QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl("https://www.youtube.com/watch?v=" + trailer)});
        }
        enter(screen, "descriptionButton");
        QTRY_VERIFY(screen.dialogOpen("descriptionDialog"));
        const QString text = item(screen, "descriptionText")->property("text").toString();
        QVERIFY2(text.startsWith(description), qPrintable(text));
        QCOMPARE(screen.focusedName(), QString("closeButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("descriptionDialog"));
        QCOMPARE(screen.focusedName(), QString("descriptionButton"));
    }

    // Large sizes from a shorter side of 600; the seasons take a quarter of the width above
    // 900 pixels, else two fifths.
    void sizesFollowTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("discRadius");
        QTest::addColumn<qreal>("titleSize");
        QTest::addColumn<qreal>("seasonsShare");
        QTest::newRow("600 high, 901 wide") << QSize(901, 600) << 220 / 1.5 << 38.0 << 0.25;
        QTest::newRow("599 high, 901 wide") << QSize(901, 599) << 80.0 << 26.0 << 0.25;
        QTest::newRow("900 wide") << QSize(900, 700) << 220 / 1.5 << 38.0 << 0.4;
    }
    void sizesFollowTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, discRadius);
        QFETCH(qreal, titleSize);
        QFETCH(qreal, seasonsShare);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSerie(screen, 1));
        screen.window()->resize(window);
        QTRY_VERIFY(seasonsShown(screen));
        QTRY_COMPARE(screen.currentScreen()->size(), QSizeF(window));
        QCOMPARE(item(screen, "posterDisc")->width(), 2 * discRadius);
        QCOMPARE(item(screen, "title")->property("font").value<QFont>().pixelSize(), int(titleSize));
        const qreal seasons = item(screen, "seasonsPanel")->width();
        const qreal episodes = item(screen, "episodesPanel")->width();
        QVERIFY(qAbs(seasons / (seasons + episodes) - seasonsShare) < 0.001);
    }
};

QTEST_MAIN(TestSerieInfoScreen)
#include "tst_serie_info_screen.moc"
