// Answers that come late, on every list screen in the real window against the stand-in
// service: when a screen asked again before an earlier answer arrived, the earlier answer
// or failure changes nothing, whichever comes first; and a catalogue page is appended only
// with the page number asked for.
#include "ServiceTest.h"
#include "MovieScreens.h"
#include "grid/GridItems.h"
#include "grid/GridPaging.h"

#include "LogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>

using namespace MovieScreens;

namespace {
// A list screen as this test reads it.
struct ListScreen {
    QString route; // a section's route, or "" for the destination
    Destination destination;
    const char *model;     // the view-model's object name
    const char *list;      // its property holding the records shown: GridItems or a list
    const char *shownKey;  // a record's shown name
    const char *answerKey; // the same in the service's answer
    const char *flag;      // its loading property; "paging" for a grid's two flags, "" for none
    QString pagePath = {}; // a paged grid's page address, without "?page="
};

const QMap<QString, ListScreen> kScreens{
    {"movie", {"/movie", nullptr, "movieModel", "items", "name", "name", "paging", "sub/movie/get"}},
    {"adult", {{}, &App::openAdultView, "adultModel", "items", "name", "name", "paging", "sub/adult/movie/get"}},
    {"serie", {"/serie", nullptr, "serieModel", "items", "name", "title", "paging", "sub/serie/get"}},
    {"channel", {"/channel", nullptr, "channelModel", "channels", "name", "channel_name", "gridLoading"}},
    {"live", {"/live", nullptr, "liveModel", "matches", "team1", "team1", "matchLoading"}},
    {"highlight", {"/highlight", nullptr, "highlightModel", "highlights", "team1", "team1", "loading"}},
    {"movie favourites", {{}, &App::openMovieFavourite, "favouriteModel", "cards", "name", "content_name", ""}},
    {"serie favourites", {{}, &App::openSerieFavourite, "favouriteModel", "cards", "name", "content_name", ""}},
};

const QString kDropNote = QStringLiteral("Dropped the answer of a superseded request");

// What a list screen shows at one moment.
struct Shown {
    QStringList names;
    bool loading = false;
    bool operator==(const Shown &) const = default;
    QString text() const { return QString("[%1]%2").arg(names.join(", "), loading ? " loading" : ""); }
};

Shown shown(QObject *model, const ListScreen &screen)
{
    Shown now;
    const QVariant list = model->property(screen.list);
    if (auto *items = list.value<GridItems *>()) {
        for (const QVariantMap &record : items->records())
            now.names << record.value(screen.shownKey).toString();
    } else {
        for (const QVariant &record : list.toList())
            now.names << record.toMap().value(screen.shownKey).toString();
    }
    if (QByteArray(screen.flag) == "paging") {
        auto *paging = model->property("paging").value<GridPaging *>();
        now.loading = paging->loading() || paging->loadingMore();
    } else if (*screen.flag) {
        now.loading = model->property(screen.flag).toBool();
    }
    return now;
}

// Three records named "<prefix> 1" to "<prefix> 3", as a page numbered `page` (none: -1)
// of `lastPage`, or as a search's plain list.
QByteArray listAnswer(const ListScreen &screen, const QString &prefix, bool plainList, int page = 1, int lastPage = 1)
{
    QJsonArray records;
    for (int i = 1; i <= 3; ++i)
        records.append(QJsonObject{{"id", 9000 + i}, {screen.answerKey, QString("%1 %2").arg(prefix).arg(i)}});
    QJsonObject data{{"data", records}, {"last_page", lastPage}, {"per_page", 20}, {"total", 3}};
    if (page >= 0)
        data.insert("current_page", page);
    const QJsonValue payload = plainList ? QJsonValue(records) : QJsonValue(data);
    return QJsonDocument(QJsonObject{{"status", "success"}, {"message", ""}, {"data", payload}}).toJson();
}

// Requests the service received for `path` (decoded, without "/api/" and the query).
int received(const ScreenHarness &screen, const QString &path)
{
    int n = 0;
    for (const QString &sent : screen.requestedPaths())
        n += QUrl::fromPercentEncoding(sent.section('?', 0, 0).toUtf8()) == path;
    return n;
}

// The screen's choices are in: the genres, categories or leagues its controls offer.
bool choicesLoaded(QObject *model)
{
    const QVariant genres = model->property("genres");
    return !model->property("categoryLoading").toBool() && !model->property("leagueLoading").toBool()
        && (!genres.isValid() || !genres.toList().isEmpty());
}

bool open(ScreenHarness &screen, const ListScreen &target)
{
    return openList(screen, target.route, target.destination);
}

// Into a paged grid (the first tile takes the focus by itself, or by the first arrow), then
// down until the service was asked for `request` ("...?page=N").
bool scrollUntilAsked(ScreenHarness &screen, const QString &request)
{
    if (!QTest::qWaitFor([&] { return screen.focusedName().startsWith("GridItem"); }, 3000))
        press(screen, Qt::Key_Right);
    for (int i = 0; i < 40 && !screen.requestedPaths().contains(request); ++i) {
        press(screen, Qt::Key_Down);
        QTest::qWait(250); // the scroll animation, and a page that may come
    }
    return screen.requestedPaths().contains(request);
}
} // namespace

class TestLateAnswers : public ServiceTest
{
    Q_OBJECT
    // Asks the screen for a list as its controls do: "again" (the list it loads as it opens),
    // "genre:<id>", "search:<text>", "category:<row>", "league:<row>", or "page:<request>"
    // (scrolling until that page is asked for).
    static bool ask(ScreenHarness &screen, QObject *model, const QString &action)
    {
        const QString verb = action.section(':', 0, 0);
        const QString argument = action.section(':', 1);
        if (verb == "again")
            return QMetaObject::invokeMethod(model, "start");
        if (verb == "genre")
            return QMetaObject::invokeMethod(model, "chooseGenre", Q_ARG(QString, argument));
        if (verb == "search")
            return QMetaObject::invokeMethod(model, "submitSearch", Q_ARG(QString, argument));
        if (verb == "category")
            return QMetaObject::invokeMethod(model, "chooseCategory", Q_ARG(int, argument.toInt()));
        if (verb == "league")
            return QMetaObject::invokeMethod(model, "chooseLeague", Q_ARG(int, argument.toInt()));
        if (verb == "page")
            return scrollUntilAsked(screen, argument);
        return false;
    }

private slots:
    // The screen asks for list A, then for list B before A's answer came: A's answer or
    // failure, early or late, never shows, never ends B's loading state, and B's list stays.
    // A is "open" when it is the list the screen loads as it opens.
    void supersededAnswerChangesNothing_data()
    {
        QTest::addColumn<QString>("screenKey");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstPath");
        QTest::addColumn<int>("firstDelayMs");
        QTest::addColumn<bool>("firstFails"); // a 500, else a list of its own
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondPath");
        QTest::addColumn<int>("secondDelayMs");
        const QString moviePage = "page:sub/movie/get?page=2";
        const QString seriePage = "page:sub/serie/get?page=2";
        QTest::newRow("movies: genre A slow, genre B fast")
            << "movie"
            << "genre:1"
            << "sub/movie/get/genre/Action" << 1500 << false << "genre:2"
            << "sub/movie/get/genre/Comedy" << 0;
        QTest::newRow("movies: genre A fails while genre B loads")
            << "movie"
            << "genre:1"
            << "sub/movie/get/genre/Action" << 1000 << true << "genre:2"
            << "sub/movie/get/genre/Comedy" << 3000;
        QTest::newRow("movies: page 2 slow, then a genre")
            << "movie" << moviePage << "sub/movie/get" << 1500 << false << "genre:2"
            << "sub/movie/get/genre/Comedy" << 0;
        QTest::newRow("movies: page 2 slow, then a search")
            << "movie" << moviePage << "sub/movie/get" << 1500 << false << "search:lantern"
            << "sub/movie/search" << 0;
        QTest::newRow("movies: page 2 fails while a search loads")
            << "movie" << moviePage << "sub/movie/get" << 1000 << true << "search:lantern"
            << "sub/movie/search" << 3000;
        QTest::newRow("series: genre A slow, genre B fast") << "serie"
                                                            << "genre:1"
                                                            << "sub/serie/get/genre/Drama" << 1500 << false << "genre:2"
                                                            << "sub/serie/get/genre/Comedy" << 0;
        QTest::newRow("series: genre A answers while genre B loads")
            << "serie"
            << "genre:1"
            << "sub/serie/get/genre/Drama" << 1000 << false << "genre:2"
            << "sub/serie/get/genre/Comedy" << 3000;
        QTest::newRow("series: page 2 slow, then a genre")
            << "serie" << seriePage << "sub/serie/get" << 1500 << false << "genre:2"
            << "sub/serie/get/genre/Comedy" << 0;
        QTest::newRow("series: page 2 slow, then a search")
            << "serie" << seriePage << "sub/serie/get" << 1500 << false << "search:an"
            << "sub/serie/search" << 0;
        QTest::newRow("series: page 2 fails while a genre loads")
            << "serie" << seriePage << "sub/serie/get" << 1000 << true << "genre:2"
            << "sub/serie/get/genre/Comedy" << 3000;
        QTest::newRow("channels: category A slow, category B fast")
            << "channel"
            << "category:1"
            << "sub/channel/get/1" << 1500 << false << "category:2"
            << "sub/channel/get/2" << 0;
        QTest::newRow("channels: category A fails while category B loads")
            << "channel"
            << "category:1"
            << "sub/channel/get/1" << 1000 << true << "category:2"
            << "sub/channel/get/2" << 3000;
        QTest::newRow("football: league A slow, league B fast")
            << "live"
            << "league:1"
            << "sub/live/football/get/Premier League" << 1500 << false << "league:2"
            << "sub/live/football/get/La Liga" << 0;
        QTest::newRow("football: league A fails while league B loads")
            << "live"
            << "league:1"
            << "sub/live/football/get/Premier League" << 1000 << true << "league:2"
            << "sub/live/football/get/La Liga" << 3000;
        QTest::newRow("highlights: the first load slow, a second fast")
            << "highlight"
            << "open"
            << "sub/live/highlight/get" << 1500 << false << "again"
            << "sub/live/highlight/get" << 0;
        QTest::newRow("highlights: the first load fails while a second loads")
            << "highlight"
            << "open"
            << "sub/live/highlight/get" << 1000 << true << "again"
            << "sub/live/highlight/get" << 3000;
        QTest::newRow("movie favourites: the first load slow, a second fast")
            << "movie favourites"
            << "open"
            << "sub/favourite/get" << 1500 << false << "again"
            << "sub/favourite/get" << 0;
        QTest::newRow("serie favourites: the first load slow, a second fast")
            << "serie favourites"
            << "open"
            << "sub/favourite/get" << 1500 << false << "again"
            << "sub/favourite/get" << 0;
    }
    void supersededAnswerChangesNothing()
    {
        QFETCH(QString, screenKey);
        QFETCH(QString, first);
        QFETCH(QString, firstPath);
        QFETCH(int, firstDelayMs);
        QFETCH(bool, firstFails);
        QFETCH(QString, second);
        QFETCH(QString, secondPath);
        QFETCH(int, secondDelayMs);
        const ListScreen target = kScreens.value(screenKey);
        LiveTvHarness screen(service);
        signIn(screen, true);
        LogCapture log;

        // The first request is answered late, with a list of its own ("Superseded ...") or a
        // failure; the second "Newest ...", at once or after the first.
        ContentService::Fault late = delayed("/api/" + firstPath, firstDelayMs);
        late.status = firstFails ? 500 : 200;
        late.body = firstFails
            ? QByteArray(R"({"status":"error","message":"down"})")
            : listAnswer(target, "Superseded", first.startsWith("search"), first.startsWith("page") ? 2 : 1, 9);
        ContentService::Fault newest = delayed("/api/" + secondPath, secondDelayMs);
        newest.status = 200;
        newest.body = listAnswer(target, "Newest", second.startsWith("search"));
        const bool samePath = firstPath == secondPath;
        if (first == "open")
            QVERIFY(service.setFault(late));
        QVERIFY(open(screen, target));
        QObject *model = ::model(screen, target.model);
        QVERIFY(model);
        if (first != "open") {
            QTRY_VERIFY_WITH_TIMEOUT(
                !shown(model, target).loading && !shown(model, target).names.isEmpty() && choicesLoaded(model), 15000);
            QVERIFY(service.setFault(late));
            QVERIFY(samePath || service.setFault(newest));
            QVERIFY(ask(screen, model, first));
        }
        if (samePath) {
            // A fault is taken as its request arrives: the second one's replaces the first's after that.
            QTRY_COMPARE_WITH_TIMEOUT(received(screen, firstPath), 1, 10000);
            QVERIFY(service.setFault(newest));
        }
        log.clear();
        QVERIFY(ask(screen, model, second));
        const Shown asked = shown(model, target);
        const Shown settled{{"Newest 1", "Newest 2", "Newest 3"}, false};

        // What the screen shows from now on: still loading, as it was when asked, or B's list.
        QList<Shown> wrong;
        bool settledSeen = false;
        auto look = [&] {
            const Shown current = shown(model, target);
            settledSeen = settledSeen || current == settled;
            const bool showsLate = !current.names.filter(QRegularExpression("^Superseded")).isEmpty();
            if (showsLate || !(current.loading || current == asked || current == settled))
                wrong << current;
        };
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, look);
        watch.start(5);
        // Both answers are in once B's list showed and A's was dropped; or A's did harm.
        QTRY_VERIFY_WITH_TIMEOUT((settledSeen && log.contains(kDropNote)) || !wrong.isEmpty(), 20000);
        QTest::qWait(100);
        look();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.isEmpty() ? QString() : "shown: " + wrong.first().text()));
        QCOMPARE(shown(model, target), settled);
    }

    // The series details: season 1 chosen, then season 2 before season 1's episodes came.
    // Only season 2's episodes (it has five, season 1 four) ever show under its chip.
    void episodesOfTheSeasonChosenLast_data()
    {
        QTest::addColumn<int>("firstDelayMs");
        QTest::addColumn<int>("secondDelayMs");
        QTest::newRow("series details: season 1 slow, season 2 fast") << 1500 << 0;
        QTest::newRow("series details: season 1 answers while season 2 loads") << 500 << 2000;
    }
    void episodesOfTheSeasonChosenLast()
    {
        QFETCH(int, firstDelayMs);
        QFETCH(int, secondDelayMs);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(screen.load() && screen.open(&App::openSerieInfo, 1));
        QObject *model = ::model(screen, "serieModel");
        QVERIFY(model);
        QTRY_COMPARE(model->property("seasons").toList().size(), 2);
        QVERIFY(service.setFault(delayed("/api/sub/serie/episode/get/1", firstDelayMs)));
        QVERIFY(service.setFault(delayed("/api/sub/serie/episode/get/2", secondDelayMs)));
        LogCapture log;
        QVERIFY(QMetaObject::invokeMethod(model, "chooseSeason", Q_ARG(int, 0)));
        QVERIFY(QMetaObject::invokeMethod(model, "chooseSeason", Q_ARG(int, 1)));

        QList<qsizetype> wrong; // episode counts shown that are neither nothing nor season 2's
        auto look = [&] {
            const qsizetype shown = model->property("episodes").toList().size();
            if (shown != 0 && shown != 5)
                wrong << shown;
        };
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, look);
        watch.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(kDropNote) || !wrong.isEmpty(), 10000);
        QTRY_COMPARE(model->property("episodes").toList().size(), 5);
        QTest::qWait(100);
        look();
        QCOMPARE(wrong, QList<qsizetype>());
        QCOMPARE(model->property("highlightedSeason").toInt(), 1);
    }

    // A catalogue page numbered other than the page asked for (repeated, backwards, none)
    // is not appended, and that list asks for no further page.
    void pageNumberedOtherwiseEndsPaging_data()
    {
        QTest::addColumn<QString>("screenKey");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("numbered"); // -1: no page number
        QTest::newRow("movies: page 2 answered as page 1") << "movie" << 2 << 1;
        QTest::newRow("movies: page 3 answered as page 1") << "movie" << 3 << 1;
        QTest::newRow("adult: page 2 without a number") << "adult" << 2 << -1;
        QTest::newRow("adult: page 3 answered as page 2") << "adult" << 3 << 2;
        QTest::newRow("series: page 2 answered as page 1") << "serie" << 2 << 1;
        QTest::newRow("series: page 3 answered as page 2") << "serie" << 3 << 2;
    }
    void pageNumberedOtherwiseEndsPaging()
    {
        QFETCH(QString, screenKey);
        QFETCH(int, asked);
        QFETCH(int, numbered);
        const ListScreen target = kScreens.value(screenKey);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(open(screen, target));
        QObject *model = ::model(screen, target.model);
        QVERIFY(model);
        auto *paging = model->property("paging").value<GridPaging *>();
        auto request = [&](int page) { return QString("%1?page=%2").arg(target.pagePath).arg(page); };
        QTRY_VERIFY_WITH_TIMEOUT(shown(model, target).names.size() == 20 && !shown(model, target).loading, 15000);
        // The real pages before it, each held back a little: a fault is taken as its request
        // arrives, so the crafted answer is in place before the page after them is asked for.
        for (int page = 2; page < asked; ++page) {
            QVERIFY(service.setFault(delayed("/api/" + target.pagePath, 800)));
            QVERIFY(scrollUntilAsked(screen, request(page)));
        }
        ContentService::Fault crafted;
        crafted.path = "/api/" + target.pagePath;
        crafted.status = 200;
        crafted.body = listAnswer(target, "Misnumbered", false, numbered, 9);
        QVERIFY(service.setFault(crafted));
        QVERIFY(scrollUntilAsked(screen, request(asked)));
        const int before = 20 * (asked - 1);
        QTRY_VERIFY(!shown(model, target).loading);
        QCOMPARE(shown(model, target).names.size(), before);
        QCOMPARE(paging->currentPage(), asked - 1);
        QCOMPARE(paging->lastPage(), asked - 1);

        // Further down: no page asked for again.
        const int pageRequests = screen.requestedPaths().filter(target.pagePath + "?page=").size();
        press(screen, Qt::Key_Down, 3);
        press(screen, Qt::Key_Up);
        QTest::qWait(500);
        QCOMPARE(screen.requestedPaths().filter(target.pagePath + "?page=").size(), pageRequests);
        QCOMPARE(shown(model, target).names.size(), before);
    }
};

QTEST_MAIN(TestLateAnswers)
#include "tst_late_answers.moc"
