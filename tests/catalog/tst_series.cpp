// Series operations against the stand-in service: catalogue and genre pages (paths, page
// numbers, genre names percent-encoded), search, genres, details, seasons, episodes and
// their sources, the watch history with its log lines, and how refusals, failures and
// answers of the wrong shape end. Also the pure rules the series screens rely on: the tile
// and details records, the rating and trailer rules, and the watched marks.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Series.h"
#include "catalog/WatchedEpisodes.h"
#include "store/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(SeriesOutcome)
Q_DECLARE_METATYPE(SeriesPages)

namespace {
// Text that does not parse, or holds something other than an object, gives an empty object here. A
// slip in a literal therefore shows up as a record with every key missing, not as a parse error.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }
// For functions that must tell a list from an object. Unreadable text comes out as an empty
// object, never as null or as a list.
QJsonValue value(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}
// Keeps the order of the items and puts -1 where one has no id, so comparing two results checks
// length, order and missing ids at once.
QList<qint64> idsOf(const QList<SerieSummary> &items)
{
    QList<qint64> ids;
    for (const SerieSummary &item : items)
        ids.append(item.id.value_or(-1));
    return ids;
}
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. lastRequest() reads the end of the service's record, so it has to follow the call it
// checks directly, and at least one request must have gone out before it.
class TestSeries : public ServiceTest
{
    Q_OBJECT
    QJsonObject lastRequest() { return service.requests().last().toObject(); }

    // One list call of the catalogue screen, with the service path a fault takes and the
    // start of the line a failure is logged with.
    struct ListCall {
        // Written without the "?page=" part that the page requests carry, and with the genre
        // already in it; it has to agree with the arguments used in run.
        QString faultPath;
        // Ends in a blank, because a row's expected text is joined directly to it, as in "Error
        // searching series: HTTP status 500".
        QString logPrefix;
        // Hands back only the outcome. Series pages and genres come in different answer types, and
        // this lets one loop handle both.
        std::function<SeriesOutcome(Series &)> run;
    };
    // The arguments are fixed: a different genre in the second entry would need the same change in
    // its fault path and its log prefix, or the fault would not be met.
    static QList<ListCall> listCalls()
    {
        return {
            {"/api/sub/serie/get",
             "Error fetching series: ", [](Series &s) { return QCoro::waitFor(s.fetchSeries(2)).outcome; }},
            {"/api/sub/serie/get/genre/Drama", "Error fetching series of genre Drama: ",
             [](Series &s) { return QCoro::waitFor(s.fetchSeriesByGenre("Drama")).outcome; }},
            {"/api/sub/serie/search", "Error searching series: ",
             [](Series &s) { return QCoro::waitFor(s.fetchSeriesBySearch("lights")).outcome; }},
            {"/api/sub/serie/genre/get",
             "Failed to fetch genres: ", [](Series &s) { return QCoro::waitFor(s.fetchGenres()).outcome; }},
        };
    }

private slots:
    // Every page asked for by number; together the pages hold each series once.
    void cataloguePagesCoverTheWholeCatalogue()
    {
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        QSet<qint64> seen;
        // Starts at 1 so that the first page is always asked for; each answer then sets the real
        // end of the loop.
        int last = 1;
        for (int page = 1; page <= last; ++page) {
            const SeriesList answer = QCoro::waitFor(series.fetchSeries(page));
            QCOMPARE(answer.outcome, SeriesOutcome::Listed);
            QCOMPARE(lastRequest().value("method").toString(), QString("GET"));
            QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/get?page=%1").arg(page));
            // A failed QVERIFY leaves the test, so the page numbers below are read only when there
            // are some.
            QVERIFY(answer.pages);
            QCOMPARE(answer.pages->current, page);
            last = answer.pages->last;
            QVERIFY(!answer.items.isEmpty());
            for (const SerieSummary &item : answer.items) {
                QVERIFY(item.id);
                // The set spans all pages, so a series repeated at a page border, say last on page
                // 1 and first on page 2, is caught.
                QVERIFY2(!seen.contains(*item.id), "a series on two pages");
                seen.insert(*item.id);
            }
        }
        // Without these lower bounds a service that reported a single page would pass the loop
        // after one round and prove nothing about paging.
        QVERIFY(last >= 15);
        QVERIFY(seen.size() >= 300);
    }

    // The name goes out as one encoded path segment; the service finds the genre by it.
    void genrePages_data()
    {
        QTest::addColumn<QString>("genre");
        // The expected encoding is written out by hand, not computed, so the test does not depend
        // on the encoder it checks.
        QTest::addColumn<QString>("segment");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("lastPage");
        QTest::newRow("plain, second page") << "Romance"
                                            << "Romance" << 2 << 2;
        // A blank becomes %20, not "+", and the ampersand becomes %26.
        QTest::newRow("blanks and ampersand") << "Action & Adventure"
                                              << "Action%20%26%20Adventure" << 3 << 3;
        // Left as it is, the slash would split the name into two path segments; as %2F it stays
        // inside one.
        QTest::newRow("slash") << "Talk / Late Night"
                               << "Talk%20%2F%20Late%20Night" << 1 << 3;
        // Round brackets are allowed in a path segment and stay as they are, while the blanks and
        // the ampersand beside them are encoded.
        QTest::newRow("kept marks") << "War & Politics (Classic)"
                                    << "War%20%26%20Politics%20(Classic)" << 1 << 3;
        // Each Burmese letter takes three bytes in UTF-8, and each byte gets its own escape: the
        // first letter, U+1019, becomes %E1%80%99.
        QTest::newRow("Burmese") << QString::fromUtf8("မြန်မာ ဇာတ်လမ်း")
                                 << "%E1%80%99%E1%80%BC%E1%80%94%E1%80%BA%E1%80%99%E1%80%AC%20"
                                    "%E1%80%87%E1%80%AC%E1%80%90%E1%80%BA%E1%80%9C%E1%80%99%E1%80%BA%E1%80%B8"
                                 << 1 << 3;
    }
    void genrePages()
    {
        QFETCH(QString, genre);
        QFETCH(QString, segment);
        QFETCH(int, page);
        QFETCH(int, lastPage);
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        const SeriesList answer = QCoro::waitFor(series.fetchSeriesByGenre(genre, page));
        // The parts are joined with + because a segment holding "%20" or "%26" looks like a place
        // marker to QString::arg().
        QCOMPARE(lastRequest().value("path").toString(),
                 "/api/sub/serie/get/genre/" + segment + "?page=" + QString::number(page));
        QCOMPARE(answer.outcome, SeriesOutcome::Listed);
        // Compares the whole optional, so an answer without page numbers fails here as well as one
        // with wrong numbers.
        QCOMPARE(answer.pages, std::optional(SeriesPages{page, lastPage}));
        QVERIFY(!answer.items.isEmpty());
        // The genre text can name several genres. Splitting it first asks for a whole entry, so
        // "Action" alone would not count as "Action & Adventure".
        for (const SerieSummary &item : answer.items)
            QVERIFY2(item.genre.split(", ").contains(genre), qPrintable(item.genre));
    }

    void searchIgnoresCaseAndHasNoPages()
    {
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        const SeriesList upper = QCoro::waitFor(series.fetchSeriesBySearch("HARBOUR"));
        QCOMPARE(lastRequest().value("method").toString(), QString("POST"));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/search"));
        // The title goes out in the case it was typed in; the matching without regard to case
        // shows only in the results.
        QCOMPARE(lastRequest().value("body").toString(), QString("{\"title\":\"HARBOUR\"}"));
        QCOMPARE(upper.outcome, SeriesOutcome::Listed);
        QVERIFY(!upper.pages);
        QVERIFY(upper.items.size() > 20);        // more than a catalogue page: the search is not paged
        QVERIFY(idsOf(upper.items).contains(5)); // "the harbour master"
        // The lower-case search has to give the same ids in the same order, not just as many of
        // them.
        QCOMPARE(idsOf(QCoro::waitFor(series.fetchSeriesBySearch("harbour")).items), idsOf(upper.items));

        // A null QString is sent as an empty title, not as JSON null, and the service answers that
        // with the whole catalogue.
        const SeriesList everything = QCoro::waitFor(series.fetchSeriesBySearch(QString()));
        QCOMPARE(lastRequest().value("body").toString(), QString("{\"title\":\"\"}"));
        QVERIFY(everything.items.size() >= 300);
    }

    void genresInServiceOrderWithIdsAsText()
    {
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        const GenreList answer = QCoro::waitFor(series.fetchGenres());
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/genre/get"));
        QCOMPARE(answer.outcome, SeriesOutcome::Listed);
        QVERIFY(answer.genres.size() >= 10);
        // The extra brackets are needed: the preprocessor would otherwise take the comma inside
        // the braces as the start of another macro argument.
        QCOMPARE(answer.genres.at(0), (NamedEntry{"1", "Drama"}));
        QCOMPARE(answer.genres.at(3), (NamedEntry{"4", "Action & Adventure"})); // sent as text
    }

    // The catalogue screen keeps its state on a refusal and clears its flags on a failure.
    void listOutcomes_data()
    {
        QTest::addColumn<int>("status");
        // A bare literal in a row is stored as QString by Qt Test, so values for this column have
        // to be wrapped in QByteArray or the column type does not match.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<SeriesOutcome>("outcome");
        QTest::addColumn<QString>("logged"); // after the call's prefix; "-" when nothing is logged
        const QByteArray emptyPage
            = "{\"status\":\"success\",\"data\":{\"data\":[],\"current_page\":1,\"last_page\":1}}";
        // The body is a valid page, so only the status can cause the failure.
        QTest::newRow("500") << 500 << emptyPage << false << SeriesOutcome::Failed << "HTTP status 500";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << false << SeriesOutcome::Failed
                                  << "FormatException";
        // With nothing expected after it, only the call's prefix is checked; the text that follows
        // for a dropped connection is left open.
        QTest::newRow("closed") << 200 << emptyPage << true << SeriesOutcome::Failed << "";
        // Only the start of the message is compared, so one row serves all four calls whatever
        // follows the word data.
        QTest::newRow("data is text") << 200 << QByteArray("{\"status\":\"success\",\"data\":\"none\"}") << false
                                      << SeriesOutcome::Failed << "\"data";
        QTest::newRow("no data") << 200 << QByteArray("{\"status\":\"success\"}") << false << SeriesOutcome::Failed
                                 << "\"data";
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"message\":\"Nope\"}") << false
                                 << SeriesOutcome::Refused << "-";
        // A status has to be the text "success". The number 1 counts as a refusal even though a
        // list comes with it, and it leaves no line under the call's prefix.
        QTest::newRow("status a number") << 200 << QByteArray("{\"status\":1,\"data\":[]}") << false
                                         << SeriesOutcome::Refused << "-";
        // A success body under 201 still ends as Refused, whereas 500 ends as Failed: the two
        // kinds of unexpected status are not treated alike.
        QTest::newRow("201 success") << 201 << QByteArray("{\"status\":\"success\",\"data\":[]}") << false
                                     << SeriesOutcome::Refused << "-";
    }
    void listOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(SeriesOutcome, outcome);
        QFETCH(QString, logged);
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        for (const ListCall &call : listCalls()) {
            // The calls share one service, so the fault of the previous round goes before the next
            // is planted.
            service.clearFaults();
            QVERIFY(service.setFault({call.faultPath, 0, status, body, close}));
            // Made anew in each round, so a line logged by an earlier call cannot satisfy the
            // check for this one.
            LogCapture log;
            QCOMPARE(call.run(series), outcome);
            if (logged == "-")
                QVERIFY2(!log.anyStartsWith(call.logPrefix), qPrintable(log.lines().join('\n')));
            else
                QVERIFY2(log.anyStartsWith(call.logPrefix + logged), qPrintable(log.lines().join('\n')));
        }
    }

    void pageNumbers_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<SeriesPages>("pages");
        // With both numbers absent the answer counts as page 1 of 1, and the call still succeeds.
        QTest::newRow("missing") << QByteArray("{\"data\":[{\"id\":1}]}") << SeriesPages{1, 1};
        QTest::newRow("numbers") << QByteArray("{\"data\":[],\"current_page\":2,\"last_page\":7}") << SeriesPages{2, 7};
        // Numbers sent as text are read too: "3" and "4" give page 3 of 4.
        QTest::newRow("decimal text") << QByteArray("{\"data\":[],\"current_page\":\"3\",\"last_page\":\"4\"}")
                                      << SeriesPages{3, 4};
        // Each number falls back to 1 on its own. 2.5 is not rounded to 2 or 3; it is treated like
        // the null beside it.
        QTest::newRow("null and fraction")
            << QByteArray("{\"data\":[],\"current_page\":null,\"last_page\":2.5}") << SeriesPages{1, 1};
    }
    void pageNumbers()
    {
        QFETCH(QByteArray, page);
        QFETCH(SeriesPages, pages);
        auto client = signedInClient(service);
        // The row's page is pasted in unquoted as the value of "data", so it has to be complete
        // JSON itself.
        service.setFault({"/api/sub/serie/get", 0, 200, "{\"status\":\"success\",\"data\":" + page + "}"});
        Series series(*client->api, *client->store);
        const SeriesList answer = QCoro::waitFor(series.fetchSeries(1));
        QCOMPARE(answer.outcome, SeriesOutcome::Listed);
        QCOMPARE(answer.pages, std::optional(pages));
    }

    // What a tile is given: values copied as received, with the blanks a tile needs.
    void summaryRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("idText"); // "-" for none
        QTest::addColumn<QString>("poster");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("rating"); // "-" for no badge
        // Only the outer blanks of the genre go: " Drama, Crime " becomes "Drama, Crime", with the
        // blank after the comma kept.
        QTest::newRow("complete") << QByteArray(
            "{\"id\":4,\"title\":\"A\",\"poster\":\"https://img.test/a.svg\",\"year\":\"2020\",\"genre\":\" Drama, "
            "Crime \",\"rating\":7.5}")
                                  << "4"
                                  << "https://img.test/a.svg"
                                  << "2020"
                                  << "Drama, Crime"
                                  << "7.5";
        // An id sent as text becomes a number, a year sent as a number becomes text, and a rating
        // that is no number is still shown as it came.
        QTest::newRow("numbers as sent") << QByteArray("{\"id\":\"12\",\"year\":2015,\"rating\":\"N/A\"}") << "12"
                                         << ""
                                         << "2015"
                                         << ""
                                         << "N/A";
        // 1.5 is not a whole number, so there is no id. The word "null" sent as text empties the
        // genre just as a real null empties the poster.
        QTest::newRow("missing and null")
            << QByteArray("{\"id\":1.5,\"poster\":null,\"rating\":null,\"genre\":\"null\"}") << "-"
            << ""
            << ""
            << ""
            << "-";
        // Only the poster is dropped for its file address; the record keeps its id. A genre made
        // of blanks alone counts as empty.
        QTest::newRow("poster not a web address")
            << QByteArray("{\"id\":2,\"poster\":\"file:///etc/passwd\",\"genre\":\"   \"}") << "2"
            << ""
            << ""
            << ""
            << "-";
        QTest::newRow("poster text null") << QByteArray("{\"id\":3,\"poster\":\"null\"}") << "3"
                                          << ""
                                          << ""
                                          << ""
                                          << "-";
    }
    void summaryRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, idText);
        QFETCH(QString, poster);
        QFETCH(QString, year);
        QFETCH(QString, genre);
        QFETCH(QString, rating);
        const SerieSummary summary = SerieSummary::fromJson(QJsonDocument::fromJson(record).object());
        // Turned into text so that "no id" and a number fit the same column.
        QCOMPARE(summary.id ? QString::number(*summary.id) : QString("-"), idText);
        QCOMPARE(summary.poster, poster);
        QCOMPARE(summary.year, year);
        QCOMPARE(summary.genre, genre);
        // A rating whose own text was "-" would look the same as no rating here, so no row may use
        // that as a value.
        QCOMPARE(summary.rating.value_or("-"), rating);
    }

    // Fixture series chosen for what their record lacks or holds.
    void details_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("trailer");
        QTest::addColumn<bool>("hasTrailer");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<double>("ratingNumber"); // -1: not a number, no favourite toggle
        QTest::addColumn<bool>("hasCover");
        // "-" means the row does not look at the description. "N/A" is a real expected value, so
        // the two must not be mixed up.
        QTest::addColumn<QString>("description");
        QTest::newRow("complete") << qint64(1) << "kolmiraTrailer001" << true << "8.7" << 8.7 << true
                                  << "Silent Lights follows Mira Holt through 3 seasons of changing fortunes.";
        // A trailer sent empty stays empty, while one missing from the record becomes "N/A", as
        // for series 13 below. hasTrailer() has to say no to both.
        QTest::newRow("trailer empty") << qint64(7) << "" << false << "8.4" << 8.4 << true << "-";
        QTest::newRow("trailer N/A") << qint64(11) << "N/A" << false << "5.2" << 5.2 << true << "-";
        QTest::newRow("no trailer") << qint64(13) << "N/A" << false << "8.1" << 8.1 << true << "-";
        QTest::newRow("no cover") << qint64(9) << "kolmiraTrailer009" << true << "6.8" << 6.8 << false << "-";
        QTest::newRow("no description") << qint64(19) << "kolmiraTrailer019" << true << "7.8" << 7.8 << true << "N/A";
        QTest::newRow("rating N/A") << qint64(23) << "kolmiraTrailer023" << true << "N/A" << -1.0 << true << "-";
        // A missing rating becomes the word "null", unlike the other texts, which become "N/A".
        // Neither word reads as a number.
        QTest::newRow("no rating") << qint64(37) << "kolmiraTrailer037" << true << "null" << -1.0 << true << "-";
        QTest::newRow("rating as text") << qint64(41) << "kolmiraTrailer041" << true << "8.2" << 8.2 << true << "-";
        QTest::newRow("rating null") << qint64(53) << "kolmiraTrailer053" << true << "null" << -1.0 << true << "-";
    }
    void details()
    {
        QFETCH(qint64, id);
        QFETCH(QString, trailer);
        QFETCH(bool, hasTrailer);
        QFETCH(QString, rating);
        QFETCH(double, ratingNumber);
        QFETCH(bool, hasCover);
        QFETCH(QString, description);
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        const auto details = QCoro::waitFor(series.serieInfo(id));
        QCOMPARE(lastRequest().value("method").toString(), QString("POST"));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/get/%1").arg(id));
        // The id travels in the path alone; the POST has an empty body.
        QCOMPARE(lastRequest().value("body").toString(), QString());
        QVERIFY(details);
        QVERIFY(!details->title.isEmpty());
        QCOMPARE(details->trailer, trailer);
        QCOMPARE(details->hasTrailer(), hasTrailer);
        QCOMPARE(details->rating, rating);
        // Inside an optional the doubles are compared exactly, without the tolerance QCOMPARE
        // gives plain doubles. That works because the text "8.7" and the literal 8.7 round to the
        // same value.
        QCOMPARE(details->ratingNumber(), ratingNumber < 0 ? std::nullopt : std::optional(ratingNumber));
        QCOMPARE(!details->cover.isEmpty(), hasCover);
        if (description != "-")
            QCOMPARE(details->description, description);
    }

    void detailsRecordDefaults()
    {
        // Three kinds of default apply when only the id is there: nothing for the title and the
        // pictures, "N/A" for the descriptive texts, and "null" for the rating.
        const SerieDetails empty = SerieDetails::fromJson(object("{\"id\":3}"));
        QCOMPARE(empty.title, QString());
        QCOMPARE(empty.poster, QString());
        QCOMPARE(empty.cover, QString());
        for (const QString &text :
             {empty.year, empty.description, empty.cast, empty.genre, empty.releaseDate, empty.trailer})
            QCOMPARE(text, QString("N/A"));
        QCOMPARE(empty.rating, QString("null"));
        QCOMPARE(SerieDetails::fromJson(object("{\"year\":2019,\"rating\":8}")).year, QString("2019"));
    }

    void ratingAsANumber_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<double>("number"); // -1: none
        // These ratings are set directly on a record, so the rule is tested apart from the reading
        // of JSON.
        QTest::newRow("decimal") << "8.4" << 8.4;
        QTest::newRow("whole") << "7" << 7.0;
        QTest::newRow("blanks around") << " 6.5 " << 6.5;
        QTest::newRow("missing") << "null" << -1.0;
        QTest::newRow("N/A") << "N/A" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        // The decimal comma is refused outright; the text is neither read as 8.4 nor cut short to
        // 8.
        QTest::newRow("comma") << "8,4" << -1.0;
        QTest::newRow("not finite") << "nan" << -1.0;
        // The largest double is about 1.8e308, so 1e400 has no finite value and gives no rating.
        QTest::newRow("too large") << "1e400" << -1.0;
    }
    void ratingAsANumber()
    {
        QFETCH(QString, rating);
        QFETCH(double, number);
        SerieDetails details;
        details.rating = rating;
        QCOMPARE(details.ratingNumber(), number < 0 ? std::nullopt : std::optional(number));
    }

    void seasonsEpisodesAndSources()
    {
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);

        const auto seasons = QCoro::waitFor(series.getSeason(1));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/season/get/1"));
        // The order matters as well as the content: the list is compared place by place.
        QCOMPARE(seasons, (QList<SeasonRecord>{{1, "Season 1"}, {2, "Season 2"}}));
        QVERIFY(QCoro::waitFor(series.getSeason(10)).isEmpty()); // a series without seasons

        const auto episodes = QCoro::waitFor(series.getEpisode(2));
        QCOMPARE(lastRequest().value("method").toString(), QString("GET"));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/episode/get/2"));
        QCOMPARE(episodes.size(), 5);
        QCOMPARE(episodes.first(), (EpisodeRecord{5, "Episode 1"}));
        // Season 2 holds the ids 5 to 9 in the order of the service. Turned round, 9 comes first
        // and 5 last.
        QCOMPARE(episodesNewestFirst(episodes).first(), (EpisodeRecord{9, "Episode 5"}));
        QCOMPARE(episodesNewestFirst(episodes).last(), episodes.first());
        QVERIFY(QCoro::waitFor(series.getEpisode(45)).isEmpty()); // a season without episodes

        // The service's own address with its path cut off; the expected media addresses are built
        // on it, not written out in full.
        const QString media = service.baseUrl().toString(QUrl::RemovePath) + "/media/";
        QVERIFY(QCoro::waitFor(series.getEpisodeSource(5)).isEmpty());
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/serie/episode/source/get/5"));
        QCOMPARE(QCoro::waitFor(series.getEpisodeSource(1)),
                 (QList<EpisodeSource>{{"HD Server 1", "720p", false, "m3u8", media + "vod/index.m3u8"}}));
        // value(0) gives a default source when the list is empty, so a missing source fails the
        // comparison instead of reading past the end.
        QCOMPARE(QCoro::waitFor(series.getEpisodeSource(3)).value(0).premium, true); // "is_premium" 1
        const auto several = QCoro::waitFor(series.getEpisodeSource(2));
        // Checked before the three at() calls below, which need the entries to exist.
        QCOMPARE(several.size(), 3);
        QCOMPARE(several.at(0).premium, true);  // "isPremium" 1
        QCOMPARE(several.at(1).premium, false); // "is_premium" 0
        QCOMPARE(several.at(1).url, media + "movie.mp4");
        // For this type the last field is a bare video name, not a web address, and it is passed
        // on unchanged.
        QCOMPARE(several.at(2), (EpisodeSource{"Trailer on YouTube", "", false, "youtube", "kolmiraEpisode01"}));
    }

    // Sources: "isPremium" wins over "is_premium"; a source without type or address cannot play.
    void sourceRecords()
    {
        // Four elements go in and three records come out: the bare 7 is no object and is dropped.
        // The others are kept even when they cannot play, so the indexes below skip over the 7.
        const auto sources = episodeSourcesFrom(value(
            "[{\"isPremium\":0,\"is_premium\":1,\"source_type\":\"m3u8\",\"source_url\":\"https://a.test/x.m3u8\"},"
            "{\"is_premium\":\"1\",\"source_type\":\"mp4/mkv\"}, 7, {\"isPremium\":null,\"source_url\":\"abc\"}]"));
        QCOMPARE(sources.size(), 3);
        QCOMPARE(sources.at(0).premium, false);
        QVERIFY(sources.at(0).playable());
        // The text "1" counts as premium just as the number does, and "is_premium" is used here
        // because "isPremium" is absent.
        QCOMPARE(sources.at(1).premium, true);
        QVERIFY(!sources.at(1).playable());
        // A null "isPremium" means not premium. The address "abc" is present, so it is the missing
        // type that keeps this source from playing.
        QCOMPARE(sources.at(2).premium, false);
        QVERIFY(!sources.at(2).playable());
        // Seasons and episodes that cannot be asked about are left out.
        QCOMPARE(
            seasonRecordsFrom(value("[{\"id\":\"8\",\"season_name\":\"S\"},{\"season_name\":\"no id\"},{\"id\":2.5}]")),
            (QList<SeasonRecord>{{8, "S"}}));
        // A single object is not taken as a list of one, even when it holds a usable id.
        QCOMPARE(episodeRecordsFrom(value("{\"id\":1}")), QList<EpisodeRecord>());
    }

    void detailFailures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        // A failure is logged as "Error fetching" with its cause, a refusal as "Failed to fetch"
        // with the service's own message. An empty entry leaves the log unchecked.
        QTest::addColumn<QString>("logged");
        const QByteArray list = "{\"status\":\"success\",\"data\":[]}";
        QTest::newRow("details 500") << "details" << 500 << list << false
                                     << "Error fetching serie details: HTTP status 500";
        QTest::newRow("details refused") << "details" << 200
                                         << QByteArray("{\"status\":\"error\",\"message\":\"Gone\"}") << false
                                         << "Failed to fetch serie details: Gone";
        QTest::newRow("details a list") << "details" << 200 << list << false << "";
        // An empty object has the right shape but describes no series, so it too ends as no
        // details.
        QTest::newRow("details empty") << "details" << 200 << QByteArray("{\"status\":\"success\",\"data\":{}}")
                                       << false << "";
        QTest::newRow("seasons closed") << "seasons" << 200 << list << true << "Error fetching seasons: ";
        QTest::newRow("seasons an object")
            << "seasons" << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"id\":1}}") << false
            << "Error fetching seasons: \"data\" is an object, not a list";
        QTest::newRow("episodes not JSON")
            << "episodes" << 200 << QByteArray("[{") << false << "Error fetching episodes: FormatException";
        // The status here is "fail", not "error" as in the row for the details, and both are
        // treated as refusals.
        QTest::newRow("episodes refused") << "episodes" << 200 << QByteArray("{\"status\":\"fail\",\"message\":\"No\"}")
                                          << false << "Failed to fetch episodes: No";
        QTest::newRow("sources 404") << "sources" << 404 << QByteArray() << false
                                     << "Error fetching episode sources: HTTP status 404";
        QTest::newRow("sources text") << "sources" << 200 << QByteArray("{\"status\":\"success\",\"data\":\"none\"}")
                                      << false << "Error fetching episode sources: \"data\" is text, not a list";
    }
    void detailFailures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(QString, logged);
        // The ids at the end of these paths have to match the ones passed to the calls below, or
        // the planted fault would not be met.
        const QMap<QString, QString> paths{{"details", "/api/sub/serie/get/1"},
                                           {"seasons", "/api/sub/serie/season/get/1"},
                                           {"episodes", "/api/sub/serie/episode/get/2"},
                                           {"sources", "/api/sub/serie/episode/source/get/2"}};
        auto client = signedInClient(service);
        QVERIFY(service.setFault({paths.value(call), 0, status, body, close}));
        Series series(*client->api, *client->store);
        LogCapture log;
        if (call == "details")
            QVERIFY(!QCoro::waitFor(series.serieInfo(1)));
        else if (call == "seasons")
            QVERIFY(QCoro::waitFor(series.getSeason(1)).isEmpty());
        else if (call == "episodes")
            QVERIFY(QCoro::waitFor(series.getEpisode(2)).isEmpty());
        else
            QVERIFY(QCoro::waitFor(series.getEpisodeSource(2)).isEmpty());
        // For the rows without expected text only the empty result counts; this does not claim
        // that nothing was logged.
        if (!logged.isEmpty())
            QVERIFY2(log.anyStartsWith(logged), qPrintable(log.lines().join('\n')));
    }

    // The stored e-mail names the account; history elements without an episode are skipped.
    void watchedHistoryOfTheAccount()
    {
        auto premium = signedInClient(service);
        Series series(*premium->api, *premium->store);
        // Episode 1 was watched twice and appears twice, in the order of the history; duplicates
        // are removed only later, by mergedWatched().
        QCOMPARE(QCoro::waitFor(series.getWatchedEpisode()), (QStringList{"1", "2", "1", "6"}));
        QCOMPARE(lastRequest().value("method").toString(), QString("POST"));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/watched/get"));
        QCOMPARE(lastRequest().value("body").toString(), QString("{\"user_email\":\"premium@kolmira.test\"}"));

        // A second account on the same service, with a store of its own, gets its own history.
        auto free = signedInClient(service, DemoAccounts::freeEmail, DemoAccounts::freePassword);
        Series freeSeries(*free->api, *free->store);
        QCOMPARE(QCoro::waitFor(freeSeries.getWatchedEpisode()), QStringList{"7"});
    }

    void watchedHistoryLogLines_data()
    {
        // 0 plants no fault, so the service answers the request itself.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("storedEmail");
        // The complete list of expected lines in order, each given by its beginning. A refusal
        // logs two lines, a failure one.
        QTest::addColumn<QStringList>("lines");
        const QString failure = "Error occurred while getting episode watch history: ";
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"message\":\"Session expired\"}") << false
                                 << true
                                 << QStringList{"Failed to get episode watch history.", "Error: Session expired"};
        QTest::newRow("500") << 500 << QByteArray() << false << true << QStringList{failure + "HTTP status 500"};
        QTest::newRow("not JSON") << 200 << QByteArray("nope") << false << true
                                  << QStringList{failure + "FormatException"};
        QTest::newRow("closed") << 200 << QByteArray("{\"status\":\"success\",\"data\":[]}") << true << true
                                << QStringList{failure};
        QTest::newRow("data an object") << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"episode_id\":1}}")
                                        << false << true << QStringList{failure + "\"data\" is an object, not a list"};
        // No e-mail stored: the body carries null, which the service refuses as malformed.
        QTest::newRow("no stored e-mail")
            << 0 << QByteArray() << false << false << QStringList{failure + "HTTP status 422"};
    }
    void watchedHistoryLogLines()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(bool, storedEmail);
        QFETCH(QStringList, lines);
        auto client = signedInClient(service);
        // Signing in has stored the address, so it is removed after that and before the call that
        // reads it.
        if (!storedEmail)
            client->store->remove("email");
        if (status > 0)
            QVERIFY(service.setFault({"/api/sub/watched/get", 0, status, body, close}));
        Series series(*client->api, *client->store);
        LogCapture log;
        QVERIFY(QCoro::waitFor(series.getWatchedEpisode()).isEmpty());
        const QStringList logged = log.lines();
        // The counts have to agree first: an extra line fails the test, and the loop cannot run
        // past the end of the log.
        QCOMPARE(logged.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(logged.at(i).startsWith(lines.at(i)), qPrintable(logged.at(i)));
    }

    void watchedKeys_data()
    {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("number and text") << QByteArray("[{\"episode_id\":57},{\"episode_id\":\"58\"}]")
                                         << QStringList{"57", "58"};
        // The key is the whole number as plain text, so 57.0 gives "57" and matches the key built
        // from an episode id.
        QTest::newRow("whole number sent with a fraction")
            << QByteArray("[{\"episode_id\":57.0}]") << QStringList{"57"};
        QTest::newRow("without episode_id") << QByteArray("[{\"movie_id\":3},{\"episode_id\":9}]") << QStringList{"9"};
        // A key that is present but null gives the word "null", whereas an element without the key
        // is skipped.
        QTest::newRow("null episode_id") << QByteArray("[{\"episode_id\":null}]") << QStringList{"null"};
        // Nothing is looked for inside a nested list, so the episode 1 in there is not found, and
        // bare numbers and texts do not count as episodes.
        QTest::newRow("not objects") << QByteArray("[57,\"58\",[{\"episode_id\":1}],null]") << QStringList();
        QTest::newRow("duplicates kept") << QByteArray("[{\"episode_id\":1},{\"episode_id\":\"1\"}]")
                                         << QStringList{"1", "1"};
        QTest::newRow("not a list") << QByteArray("{\"episode_id\":1}") << QStringList();
    }
    void watchedKeys()
    {
        QFETCH(QByteArray, history);
        QFETCH(QStringList, keys);
        QCOMPARE(watchedKeysFrom(value(history.constData())), keys);
    }

    // A row is marked when its key is in either list; the episode key is the plain decimal id.
    void watchedMarks_data()
    {
        QTest::addColumn<QStringList>("service");
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("both empty") << QStringList() << QStringList() << QStringList();
        QTest::newRow("service only") << QStringList{"57", "58"} << QStringList() << QStringList{"57", "58"};
        QTest::newRow("local only") << QStringList() << QStringList{"3"} << QStringList{"3"};
        // The service's keys come first, then the local ones not yet seen: 1, 2, 1 followed by 2,
        // 5, 5 gives 1, 2, 5.
        QTest::newRow("overlap once") << QStringList{"1", "2", "1"} << QStringList{"2", "5", "5"}
                                      << QStringList{"1", "2", "5"};
        // Keys are compared as text, without trimming or reading them as numbers, so " 7", "07"
        // and "7" stay three entries.
        QTest::newRow("text kept as sent")
            << QStringList{" 7", "07"} << QStringList{"7"} << QStringList{" 7", "07", "7"};
    }
    void watchedMarks()
    {
        // Hides the inherited service for the rest of this test, which sends no requests.
        QFETCH(QStringList, service);
        QFETCH(QStringList, local);
        QFETCH(QStringList, marked);
        QCOMPARE(mergedWatched(service, local), marked);
        // Ties both sides together: the key a row asks with has the same form as the keys merged
        // above.
        QCOMPARE(EpisodeRecord({7, "x"}).key(), QString("7"));
        QCOMPARE(episodeKey(1234), QString("1234"));
    }

    // Kept on this machine: one entry per episode, in the order first played, across restarts.
    void recordingWatchedEpisodes()
    {
        // Declared before the preferences so that it is destroyed after them; the folder is
        // deleted with this object.
        QTemporaryDir dir;
        {
            // The inner block ends the life of the first object before the second one opens the
            // same folder, which stands for a restart.
            Preferences preferences(dir.path());
            QCOMPARE(localWatched(preferences), QStringList());
            QCOMPARE(recordWatchedEpisode(preferences, "57"), QStringList{"57"});
            QCOMPARE(recordWatchedEpisode(preferences, "12"), (QStringList{"57", "12"}));
            // Playing 57 again neither adds an entry nor moves it behind 12.
            QCOMPARE(recordWatchedEpisode(preferences, "57"), (QStringList{"57", "12"}));
        }
        Preferences restarted(dir.path());
        QCOMPARE(localWatched(restarted), (QStringList{"57", "12"}));
        // Pins the name the list is stored under. Under another name, lists already saved on a
        // machine would no longer be found.
        QCOMPARE(restarted.textList("urlList"), std::optional(QStringList{"57", "12"}));
    }

    // The addresses a tile and the details screen load: drawn pictures, or a 404 for the broken one.
    void postersAndCovers()
    {
        auto client = signedInClient(service);
        Series series(*client->api, *client->store);
        const SeriesList page = QCoro::waitFor(series.fetchSeries(2)); // series 21 to 40
        const auto details = QCoro::waitFor(series.serieInfo(1));
        QNetworkAccessManager network;
        const auto fetch = [&](const QString &address) {
            // Only the path of the address is used, and the service builds the request from it.
            // The reply is owned here and so goes before the network manager that made it.
            std::unique_ptr<QNetworkReply> reply(network.get(service.request(QUrl(address).path())));
            // Set up before the event loop runs again, so the signal cannot be missed.
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            // If ten seconds pass without an end, the reply has no status, which reads as 0 and
            // fails the comparisons below.
            finished.wait(10000);
            return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
        };
        for (const auto &[address, size] :
             {std::pair(details->poster, QSize(400, 600)), std::pair(details->cover, QSize(1280, 720))}) {
            const auto [status, svg] = fetch(address);
            QCOMPARE(status, 200);
            // The status alone does not prove a picture: the data also has to parse as SVG and
            // state the size expected for a poster or a cover.
            QSvgRenderer picture(svg);
            QVERIFY2(picture.isValid(), svg.constData());
            QCOMPARE(picture.defaultSize(), size);
        }
        // An item without an id compares unequal to 31, so it is passed over without a separate
        // check.
        const auto broken
            = std::find_if(page.items.begin(), page.items.end(), [](const SerieSummary &s) { return s.id == 31; });
        QVERIFY(broken != page.items.end());
        // The tile still receives an address for this series; the fault shows only when the
        // picture is loaded.
        QCOMPARE(fetch(broken->poster).first, 404);
    }
};

// Unlike a test that needs only the core application, this one draws on QSvgRenderer, so it uses
// the main function that sets up the GUI when that module is linked.
QTEST_MAIN(TestSeries)
#include "tst_series.moc"
