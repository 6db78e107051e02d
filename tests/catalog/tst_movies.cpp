// Movie operations against the stand-in service: the paths and pages asked for, genre names
// in the path, the search body, the record and sources of one movie, the adult catalogue,
// and every kind of failed or unreadable answer turned into an empty result.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Favourites.h"
#include "catalog/Movies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

// Runs the movie, adult movie and movie favourite calls against a local service and checks three
// things: the result, the requests the service recorded, and the lines logged. Before a test or
// data row, init() prepares the service and then signs in a new client, whose api and store the
// tests pass to the catalogue classes. The calls are coroutines, so QCoro::waitFor blocks until
// the result is there. Tests that count requests rely on the record being empty once init() is
// done. The fault tests plant an answer for one path first and then make a single call on it.
class TestMovies : public ServiceTest
{
    Q_OBJECT
    std::unique_ptr<ClientHarness> client;

    QJsonArray requestsSinceLastCheck()
    {
        // Copied before the clearing below, which would otherwise empty the record being returned.
        const QJsonArray requests = service.requests();
        service.clearRequests();
        return requests;
    }

private slots:
    void init()
    {
        // This slot takes the place of the base class's init(), so that one has to be called by
        // hand, and before signing in, which needs the service.
        ServiceTest::init();
        client = signedInClient(service);
    }
    // Lets go of the client after a test or row, before the next init() works on the service
    // again.
    void cleanup() { client.reset(); }

    // Every page in turn: each path carries its page number, the bearer token goes along,
    // and the pages together hold the whole catalogue once.
    void cataloguePages()
    {
        Movies movies(*client->api);
        // Leaving out the page number asks for page 1, as the check of the paths below confirms.
        const auto first = QCoro::waitFor(movies.fetchMovies());
        QVERIFY(first);
        QCOMPARE(first->currentPage, 1);
        QVERIFY(first->lastPage >= 8);
        QCOMPARE(first->movies.first().id, std::optional<qint64>(1));
        QCOMPARE(first->movies.first().name, QString("The Lantern Keeper"));
        QSet<qint64> ids;
        // Starts at 2 because page 1 is already in hand; fetching it again would upset the request
        // count below.
        for (qint64 page = 2; page <= first->lastPage; ++page) {
            const auto next = QCoro::waitFor(movies.fetchMovies(page));
            QVERIFY(next);
            QCOMPARE(next->currentPage, page);
            // The page count must stay the same throughout, since the loop's end was taken from
            // the first answer.
            QCOMPARE(next->lastPage, first->lastPage);
            for (const MovieSummary &movie : next->movies)
                ids.insert(movie.id.value_or(-1));
        }
        // A record without an id goes in as -1, which the check below on -1 then finds.
        for (const MovieSummary &movie : first->movies)
            ids.insert(movie.id.value_or(-1));
        // A set holds an id once, so pages that repeated the same records would fall short of 150
        // here.
        QVERIFY(ids.size() >= 150);
        QVERIFY(!ids.contains(-1));

        const QJsonArray requests = requestsSinceLastCheck();
        // One request per page: a repeated or additional call would show as a larger number.
        QCOMPARE(requests.size(), first->lastPage);
        for (qint64 page = 1; page <= first->lastPage; ++page) {
            // The record is in the order of the calls, so page 1 sits at index 0.
            const QJsonObject request = requests.at(page - 1).toObject();
            QCOMPARE(request.value("method").toString(), QString("GET"));
            QCOMPARE(request.value("path").toString(), QString("/api/sub/movie/get?page=%1").arg(page));
            QCOMPARE(request.value("body").toString(), QString());
            // The expected token is read from the client's own store, so the test holds no copy of
            // it.
            QCOMPARE(request.value("headers").toObject().value("authorization").toString(),
                     "Bearer " + client->store->value("api_token").value_or(QString()));
        }
    }

    // What the tiles of the first pages read from the service's loose records.
    void catalogueRecords()
    {
        Movies movies(*client->api);
        const auto page = QCoro::waitFor(movies.fetchMovies(1));
        QVERIFY(page);
        // Finds a record on the fetched page by its id. The id is optional, and an empty one
        // equals no number, so records without an id are passed over; when nothing matches, a
        // default record comes back.
        const auto byId = [&page](qint64 id) {
            for (const MovieSummary &movie : page->movies)
                if (movie.id == id)
                    return movie;
            return MovieSummary{};
        };
        // The poster must come out as a full address on this service, ready to be fetched.
        QVERIFY(byId(1).poster.startsWith(service.baseUrl().toString() + "images/poster/"));
        // Ratings are text here, and a whole number has no decimals: movie 5 gives "8", while its
        // details in movieInfo give "8.0". The "0" of movie 8 stays a rating of its own and does
        // not become "N/A" like that of movie 7.
        QCOMPARE(byId(4).rating, QString("7.5"));
        QCOMPARE(byId(5).rating, QString("8"));
        QCOMPARE(byId(7).rating, QString("N/A"));
        QCOMPARE(byId(8).rating, QString("0"));
        QCOMPARE(byId(9).year, QString("2015"));
        // For the year, poster and genre of these records the expected value is an empty string,
        // not a placeholder such as the "N/A" used for ratings.
        QCOMPARE(byId(12).year, QString());
        QCOMPARE(byId(13).poster, QString());
        QCOMPARE(byId(16).genre, QString());
        QCOMPARE(byId(19).name, QString("ရွှေမြို့တော်"));
    }

    // The expected paths are percent-encoded UTF-8. A space becomes %20 and an ampersand %26,
    // while the apostrophe and the brackets stay as they are. The accented letter is two bytes,
    // %C3%A8, and the six Burmese code points take three bytes each, 18 in total.
    void genrePages_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hasMovies");
        QTest::newRow("space") << "Science Fiction"
                               << "/api/sub/movie/get/genre/Science%20Fiction?page=1" << true;
        QTest::newRow("ampersand") << "Kids & Family"
                                   << "/api/sub/movie/get/genre/Kids%20%26%20Family?page=1" << true;
        QTest::newRow("quote and brackets") << "Director's Cut (Classics)"
                                            << "/api/sub/movie/get/genre/Director's%20Cut%20(Classics)?page=1" << true;
        QTest::newRow("accent") << "Mystère"
                                << "/api/sub/movie/get/genre/Myst%C3%A8re?page=1" << true;
        QTest::newRow("burmese")
            << "မြန်မာ"
            << "/api/sub/movie/get/genre/%E1%80%99%E1%80%BC%E1%80%94%E1%80%BA%E1%80%99%E1%80%AC?page=1" << true;
        // A genre without movies is still a good answer: the page has to be there, with an empty
        // list in it.
        QTest::newRow("no movies") << "Western"
                                   << "/api/sub/movie/get/genre/Western?page=1" << false;
    }
    // The service decodes the name and filters by it, so movies of that genre coming back
    // show the name went out intact.
    void genrePages()
    {
        QFETCH(QString, genre);
        QFETCH(bool, hasMovies);
        Movies movies(*client->api);
        const auto page = QCoro::waitFor(movies.fetchMoviesByGenre(genre));
        QVERIFY(page);
        // QTEST compares with the "path" column of the current row, which is why that column has
        // no QFETCH above.
        QTEST(service.lastPath(), "path");
        QCOMPARE(!page->movies.isEmpty(), hasMovies);
        // The genre field can hold several names joined by ", ". Splitting it compares whole
        // names, so "Action" would not be found inside a longer name.
        for (const MovieSummary &movie : page->movies)
            QVERIFY2(movie.genre.split(", ").contains(genre), qPrintable(movie.genre));
    }

    // Page 2 is neither the first nor the last page, as lastPage > 2 makes sure, so it has to be
    // full with 20 records.
    void genrePaging()
    {
        Movies movies(*client->api);
        const auto second = QCoro::waitFor(movies.fetchMoviesByGenre("Action", 2));
        QVERIFY(second);
        QCOMPARE(service.lastPath(), QString("/api/sub/movie/get/genre/Action?page=2"));
        QCOMPARE(second->currentPage, 2);
        QVERIFY(second->lastPage > 2);
        QCOMPARE(second->movies.size(), 20);
    }

    // "atLeast" is a lower bound, so movies can be added to the catalogue without touching the
    // rows. A 0 is stricter: it asks for no result at all.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("upper case") << "NIGHT" << 5;
        QTest::newRow("accented") << "café" << 1;
        QTest::newRow("nothing") << "no such title" << 0;
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(int, atLeast);
        Movies movies(*client->api);
        LogCapture log;
        const QList<MovieSummary> found = QCoro::waitFor(movies.fetchMoviesBySearch(query));
        QVERIFY(found.size() >= atLeast);
        if (atLeast == 0)
            QVERIFY(found.isEmpty());
        // The match ignores case but not accents: "NIGHT" fits a name with "Night" in it, and
        // "café" needs its é.
        for (const MovieSummary &movie : found)
            QVERIFY2(movie.name.contains(query, Qt::CaseInsensitive), qPrintable(movie.name));
        const QJsonObject request = service.requests().last().toObject();
        QCOMPARE(request.value("method").toString(), QString("POST"));
        QCOMPARE(request.value("path").toString(), QString("/api/sub/movie/search"));
        // Both sides are compared as parsed objects, so spacing in the body does not matter, but a
        // field besides movie_name would fail.
        QCOMPARE(QJsonDocument::fromJson(request.value("body").toString().toUtf8()).object(),
                 (QJsonObject{{"movie_name", query}}));
        // Compares the start alone, which leaves room for a charset after the type.
        QVERIFY(request.value("headers").toObject().value("content-type").toString().startsWith("application/json"));
        // Finding nothing is a normal outcome and must not be logged as a failed search.
        QVERIFY(!log.anyStartsWith("Failed to search movies"));
    }

    // The list opens with an "All Genres" entry whose id is empty, which moves the service's first
    // genre to index 1. Ids are text in the result, whether the service sent a number or a string.
    void genres()
    {
        Movies movies(*client->api);
        const QList<NamedEntry> genres = QCoro::waitFor(movies.fetchGenres());
        QCOMPARE(service.lastPath(), QString("/api/sub/movie/genre/get"));
        QVERIFY(genres.size() > 10);
        QCOMPARE(genres.at(0), (NamedEntry{"", "All Genres"}));
        QCOMPARE(genres.at(1), (NamedEntry{"1", "Action"}));
        QCOMPARE(genres.at(5), (NamedEntry{"5", "Kids & Family"})); // sent as text
    }

    // Ratings have one decimal here, so a whole 8 is expected as "8.0". Movie 160 has a name sent
    // as a number, which must arrive as the text "1984". For the unknown id the name and rating
    // stay empty, as the test returns before it reads them.
    void movieInfo_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rating");
        QTest::newRow("catalogue") << qint64(5) << true << "The Crimson Frontier"
                                   << "8.0";
        QTest::newRow("adult title") << qint64(9003) << true << "After Hours 03"
                                     << "5.3";
        QTest::newRow("name sent as a number") << qint64(160) << true << "1984"
                                               << "7.5";
        QTest::newRow("unknown") << qint64(99999) << false << ""
                                 << "";
    }
    void movieInfo()
    {
        QFETCH(qint64, id);
        QFETCH(bool, found);
        Movies movies(*client->api);
        LogCapture log;
        const std::optional<MovieDetails> details = QCoro::waitFor(movies.movieInfo(id));
        QCOMPARE(service.lastPath(), QString("/api/sub/movie/get/%1").arg(id));
        QCOMPARE(details.has_value(), found);
        // This holds for the unknown movie too: a record that is not there gives an empty optional
        // without a log line.
        QVERIFY(!log.anyStartsWith("Error fetching movie info"));
        // Has to come before the lines below, which dereference the optional.
        if (!found)
            return;
        QTEST(details->name, "name");
        QTEST(ratingText(details->rating), "rating");
    }

    // A movie without sources and a movie that does not exist look the same to the caller: both
    // give an empty list.
    void movieSources_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("count");
        QTest::newRow("several") << qint64(1) << 3;
        QTest::newRow("one") << qint64(4) << 1;
        QTest::newRow("none") << qint64(10) << 0;
        QTest::newRow("unknown movie") << qint64(99999) << 0;
    }
    void movieSources()
    {
        QFETCH(qint64, id);
        QFETCH(int, count);
        Movies movies(*client->api);
        const QList<MovieSource> sources = QCoro::waitFor(movies.getMovieSource(id));
        QCOMPARE(service.lastPath(), QString("/api/sub/movie/source/get/%1").arg(id));
        // The list size is a qsizetype and the column an int; QCOMPARE wants both sides of one
        // type, hence the cast.
        QCOMPARE(int(sources.size()), count);
    }

    // The three kinds of source, their addresses on this service's media, and the lock.
    void sourcesOfTheFirstMovie()
    {
        Movies movies(*client->api);
        const QList<MovieSource> sources = QCoro::waitFor(movies.getMovieSource(1));
        QCOMPARE(sources.size(), 3);
        // An empty name gives the root of the media addresses, to which the expected file names
        // are added.
        const QString media = service.mediaUrl(QString()).toString();
        QCOMPARE(sources.at(0), (MovieSource{"HD Server 1", "1080p", "m3u8", media + "vod/index.m3u8", true}));
        QCOMPARE(sources.at(1), (MovieSource{"File Server 2", "720p", "mp4/mkv", media + "movie.mp4", false}));
        QCOMPARE(sources.at(2).type, QString("youtube"));
        // For a youtube source the url field holds a bare video id and not an address, so a player
        // cannot open it like the other two.
        QCOMPARE(sources.at(2).url, QString("kolmiraMovie001"));
    }

    // The drawn pictures are well-formed SVG naming the title; the broken address is a 404.
    void posters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::newRow("poster") << "/api/images/poster/1.svg" << 200 << "The Lantern Keeper";
        QTest::newRow("cover") << "/api/images/cover/18.svg" << 200 << "Café Lumière";
        // The ampersand has to be escaped in the SVG. Left raw, it would make the XML reader below
        // stop with an error.
        QTest::newRow("markup characters") << "/api/images/poster/21.svg" << 200 << "Salt & Pepper's Night";
        QTest::newRow("adult poster") << "/api/images/poster/9003.svg" << 200 << "After Hours 03";
        QTest::newRow("name sent as a number") << "/api/images/poster/160.svg" << 200 << "1984";
        QTest::newRow("broken address") << "/api/images/poster/missing/15.png" << 404 << "";
        QTest::newRow("unknown movie") << "/api/images/poster/99999.svg" << 404 << "";
    }
    void posters()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QNetworkAccessManager network;
        // The manager is the reply's parent and would delete it too. Declared after the manager,
        // the pointer goes first and the reply is deleted once.
        std::unique_ptr<QNetworkReply> reply(network.get(service.request(path)));
        // Keeps the event loop running for up to 10 seconds. A 404 also counts as finished, so the
        // rows with that status get past this line.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QTEST(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), "status");
        // An empty title marks the rows that expect a 404, where there is no picture to read.
        if (title.isEmpty())
            return;
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QString("image/svg+xml"));
        // Gathers the content of the text elements. A title may be spread over several of them, so
        // the pieces are joined with spaces before the comparison.
        QXmlStreamReader svg(reply->readAll());
        QStringList lines;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
                lines << svg.readElementText();
        // The loop also ends when the reader meets an error, as atEnd() is then true, so this
        // check tells a complete picture from a broken one.
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(lines.join(' '), title);
    }

    // Asks for the first and the last page. There must be at least two pages, or the last would be
    // the first again and the closing comparison of ids could not hold.
    void adultPages()
    {
        AdultMovies adult(*client->api);
        const auto first = QCoro::waitFor(adult.fetchMovies());
        QVERIFY(first);
        QCOMPARE(service.lastPath(), QString("/api/sub/adult/movie/get?page=1"));
        QCOMPARE(first->movies.size(), 20);
        QVERIFY(first->lastPage >= 2);
        const auto last = QCoro::waitFor(adult.fetchMovies(first->lastPage));
        QVERIFY(last);
        QCOMPARE(service.lastPath(), QString("/api/sub/adult/movie/get?page=%1").arg(first->lastPage));
        // The service has to answer with the page asked for, not fall back to page 1.
        QCOMPARE(last->currentPage, first->lastPage);
        QVERIFY(!last->movies.isEmpty());
        QVERIFY(first->movies.first().id != last->movies.first().id);
    }

    // The account's own favourite movies only, in the order added, with their drawn posters.
    void favouriteMovies()
    {
        Favourites favourites(*client->api, *client->store);
        const QList<MovieFavouriteCard> cards = QCoro::waitFor(favourites.fetchMovieFavourite("movie"));
        QCOMPARE(cards.size(), 2);
        // Compares the whole card: content id, name, poster address, rating and year.
        QCOMPARE(cards.at(0),
                 (MovieFavouriteCard{1, "The Lantern Keeper", service.baseUrl().toString() + "images/poster/1.svg",
                                     "7.8", "2021"}));
        QCOMPARE(cards.at(1).contentId, std::optional<qint64>(3));
        const QJsonObject request = service.requests().last().toObject();
        QCOMPARE(request.value("method").toString(), QString("POST"));
        QCOMPARE(request.value("path").toString(), QString("/api/sub/favourite/get"));
        // Compared as exact text, unlike the search body: the order of the two fields and the lack
        // of spaces are part of what is expected. The email is that of the signed-in account.
        QCOMPARE(request.value("body").toString(),
                 QString(R"({"user_email":"%1","content_type":"movie"})").arg(DemoAccounts::premiumEmail));
    }

    // An email that was never stored and one stored as an empty string must be handled alike.
    void favouriteMoviesNeedAStoredEmail_data()
    {
        QTest::addColumn<std::optional<QString>>("email");
        QTest::newRow("none") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void favouriteMoviesNeedAStoredEmail()
    {
        QFETCH(std::optional<QString>, email);
        // Replaces the email that signing in left in the store; an empty optional stands for no
        // value.
        client->store->setValue("email", email);
        Favourites favourites(*client->api, *client->store);
        QVERIFY(QCoro::waitFor(favourites.fetchMovieFavourite("movie")).isEmpty());
        // The call must give up before it reaches the network, so the service sees no request.
        QCOMPARE(service.requests().size(), 0);
    }

    // Each operation under each way an answer can go wrong. "counted": the operation still
    // gives a result (the record and sources calls take any 2xx, the catalogue calls only 200).
    void faults_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("logLine"); // "" when nothing may be logged

        // The four calls that read a list at "data"."data" share this answer.
        const QByteArray page(
            R"({"status":"success","data":{"data":[{"id":1,"name":"A"}],"current_page":1,"last_page":1}})");
        // One record serves three calls: search and genres use its id and name, the sources call
        // its source_name.
        const QByteArray list(R"({"status":"success","data":[{"id":1,"name":"A","source_name":"S"}]})");
        const QByteArray record(R"({"status":"success","data":{"id":1,"name":"A"}})");
        // Status 200 but refused in the body, with a record inside all the same. A call that
        // skipped the "status" field would return that record and fail its row.
        const QByteArray refused(R"({"status":"error","message":"No.","data":{"data":[{"id":1}]}})");
        const QByteArray notJson("<html>Bad gateway</html>");
        // Pairs each call with an answer it accepts and the text its log line starts with.
        const struct {
            const char *operation;
            QByteArray success;
            const char *log;
        } operations[] = {
            {"catalogue", page, "Failed to fetch movies: "},     {"genre", page, "Failed to fetch movies by genre: "},
            {"adult", page, "Failed to fetch movies: "},         {"search", list, "Failed to search movies: "},
            {"genres", list, "Failed to fetch genres: "},        {"info", record, "Error fetching movie info: "},
            {"sources", list, "Error fetching movie sources: "}, {"favourites", page, "Error fetching favourites: "},
        };
        // Eight operations with seven rows each make 56 rows, named like "genre 500".
        for (const auto &op : operations) {
            const QString log = QString::fromLatin1(op.log);
            const bool anyTwoHundred = QByteArray(op.operation) == "info" || QByteArray(op.operation) == "sources";
            // Starts a row and fills its first column. It returns a reference, so the other values
            // can be streamed on in the order of the columns: status, body, close, counted,
            // logLine.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", op.operation, name) << QString(op.operation);
            };
            row("answers") << 200 << op.success << false << true << "";
            // Turning down a 201 is silent, unlike a 500 or a 401: the calls that want exactly 200
            // give nothing and log nothing.
            row("201") << 201 << op.success << false << anyTwoHundred << "";
            row("refused") << 200 << refused << false << false << "";
            // The body is a good one, so the status alone must make the call fail.
            row("500") << 500 << op.success << false << false << log + "HTTP status 500";
            row("401") << 401 << refused << false << false << log + "HTTP status 401";
            row("not JSON") << 200 << notJson << false << false << log + "FormatException";
            // The expected text stops at the operation's own prefix, leaving the wording for the
            // lost connection open.
            row("connection closed") << 200 << op.success << true << false << log;
        }
        // Answers that decode but are not what the operation reads.
        const char *catalogueLog = "Failed to fetch movies: ";
        // The expected text ends at "is", so the row fixes which field was wrong but not how the
        // log describes what was found there.
        QTest::newRow("catalogue list is text")
            << "catalogue" << 200 << QByteArray(R"({"status":"success","data":{"data":"none"}})") << false << false
            << QString(catalogueLog) + "\"data\".\"data\" is";
        QTest::newRow("catalogue data is a list")
            << "catalogue" << 200 << QByteArray(R"({"status":"success","data":[]})") << false << false
            << QString(catalogueLog) + "\"data\" is";
        QTest::newRow("catalogue last page is text")
            << "catalogue" << 200 << QByteArray(R"({"status":"success","data":{"data":[],"last_page":"x"}})") << false
            << false << QString(catalogueLog) + "the page numbers";
        // A "status" that is not the text "success" counts as a refusal and not as a malformed
        // answer, so nothing is logged.
        QTest::newRow("catalogue status is a number")
            << "catalogue" << 200 << QByteArray(R"({"status":1,"data":{"data":[]}})") << false << false << "";
        QTest::newRow("search data is an object")
            << "search" << 200 << QByteArray(R"({"status":"success","data":{"data":[]}})") << false << false
            << "Failed to search movies: \"data\" is";
        QTest::newRow("genres data is text") << "genres" << 200 << QByteArray(R"({"status":"success","data":"Action"})")
                                             << false << false << "Failed to fetch genres: \"data\" is";
        // The record and sources calls treat data of the wrong shape as nothing found and stay
        // silent, where search and genres log it.
        QTest::newRow("info data is a list")
            << "info" << 200 << QByteArray(R"({"status":"success","data":[{"id":1}]})") << false << false << "";
        QTest::newRow("sources data is an object")
            << "sources" << 200 << QByteArray(R"({"status":"success","data":{"source_name":"S"}})") << false << false
            << "";
    }
    void faults()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(bool, counted);
        QFETCH(QString, logLine);

        // Fault paths are matched after the service has decoded the request path.
        const QMap<QString, QString> paths = {
            {"catalogue", "/api/sub/movie/get"},        {"genre", "/api/sub/movie/get/genre/Science Fiction"},
            {"adult", "/api/sub/adult/movie/get"},      {"search", "/api/sub/movie/search"},
            {"genres", "/api/sub/movie/genre/get"},     {"info", "/api/sub/movie/get/3"},
            {"sources", "/api/sub/movie/source/get/3"}, {"favourites", "/api/sub/favourite/get"},
        };
        // The short form sets path, status and body; close is set by name on the next line.
        ContentService::Fault fault{paths.value(operation), 0, status, body};
        fault.close = close;
        QVERIFY(service.setFault(fault));

        // Both catalogue classes are made for every row, though a row calls one at most. Making
        // them sends nothing, or the request count below would not be 1.
        Movies movies(*client->api);
        AdultMovies adult(*client->api);
        LogCapture log;
        // Stays false if no branch matches. Calls that return an optional are judged by whether it
        // has a value, calls that return a list by whether it has entries.
        bool gotSomething = false;
        if (operation == "catalogue")
            gotSomething = QCoro::waitFor(movies.fetchMovies(1)).has_value();
        else if (operation == "genre")
            gotSomething = QCoro::waitFor(movies.fetchMoviesByGenre("Science Fiction", 1)).has_value();
        else if (operation == "adult")
            gotSomething = QCoro::waitFor(adult.fetchMovies(1)).has_value();
        else if (operation == "search")
            gotSomething = !QCoro::waitFor(movies.fetchMoviesBySearch("a")).isEmpty();
        else if (operation == "genres")
            gotSomething = !QCoro::waitFor(movies.fetchGenres()).isEmpty();
        else if (operation == "info")
            gotSomething = QCoro::waitFor(movies.movieInfo(3)).has_value();
        else if (operation == "sources")
            gotSomething = !QCoro::waitFor(movies.getMovieSource(3)).isEmpty();
        else if (operation == "favourites")
            gotSomething
                = !QCoro::waitFor(Favourites(*client->api, *client->store).fetchMovieFavourite("movie")).isEmpty();
        // Exactly one request, so a failed call is not tried again on its own.
        QCOMPARE(service.requests().size(), 1);
        QCOMPARE(gotSomething, counted);

        // Keeps the lines that begin the way the operations' own messages do; lines from elsewhere
        // are left out and do not affect the result.
        const QStringList ownLines = log.lines().filter(QRegularExpression("^(Failed to|Error fetching)"));
        if (logLine.isEmpty()) {
            QVERIFY2(ownLines.isEmpty(), qPrintable(ownLines.join('\n')));
        } else {
            // One failure gives one line: reporting it twice would fail the row, even with the
            // right text.
            QCOMPARE(ownLines.size(), 1);
            QVERIFY2(ownLines.first().startsWith(logLine), qPrintable(ownLines.first()));
        }
    }
};

// Starts the tests with a QCoreApplication, which gives the network calls their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestMovies)
#include "tst_movies.moc"
