// Every list the service answers with gives at most kMaxListValues records (a genre menu
// fewer): the rest is dropped with one log line, whatever list it is and however it is
// wrapped, up to the largest answer the client reads.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "LogCapture.h"
#include "account/AccountProfile.h"
#include "catalog/Channels.h"
#include "catalog/Favourites.h"
#include "catalog/Movies.h"
#include "catalog/Series.h"

#include <QTest>

#include <functional>

// Runs one operation and counts the records it gave.
using CountRecords = std::function<qsizetype(ClientHarness &)>;
// Qt Test passes row values around by metatype, so the function type is declared to Qt before a
// table column holds it and QFETCH reads it back.
Q_DECLARE_METATYPE(CountRecords)

namespace {
// Repeats one record count times as a JSON array; a count of 0 gives "[]".
QByteArray listOf(const QByteArray &record, qsizetype count)
{
    QByteArray list;
    // Makes room for a comma per record and the two brackets, so the appends below need no
    // reallocation: three {} records reserve 3 * 3 + 2 = 11 bytes and fill 10, the first having no
    // comma before it.
    list.reserve(count * (record.size() + 1) + 2);
    list += '[';
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            list += ',';
        list += record;
    }
    list += ']';
    return list;
}

// The data is pasted in as it stands, so it must already be valid JSON.
QByteArray answer(const QByteArray &data) { return "{\"status\":\"success\",\"data\":" + data + "}"; }

// Puts the list one level deeper, at "data"."data", beside the page numbers.
QByteArray pageOf(const QByteArray &list)
{
    return answer("{\"current_page\":1,\"last_page\":3,\"data\":" + list + "}");
}

// As many records as fit in the largest answer the client reads.
qsizetype fillingAnAnswer(const QByteArray &record, qsizetype wrapping)
{
    // The 2 is for the brackets and the + 1 for a comma per record. With 100 bytes allowed and a
    // wrapping of 40, {} gives (100 - 40 - 2) / 3 = 19 records and an answer of 98 bytes; a 20th
    // would make it 101.
    return (ApiClient::kMaxAnswerBytes - wrapping - 2) / (record.size() + 1);
}

// Runs an event loop until the task is done and hands its result back by value, so a row can count
// records in a single expression.
template<typename Task>
auto wait(Task &&task)
{
    return QCoro::waitFor(std::forward<Task>(task));
}
} // namespace

// Each row of the table names a path, the oversized body to answer with and a function that calls
// the matching operation. The test plants the body, runs the function, then checks both the number
// of records and the log line.
class TestListCap : public ServiceTest
{
    Q_OBJECT

private slots:
    void everyListAnswerIsCapped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("sent");
        // The number the log line must name. It differs from "kept" in the genre row, where "All
        // Genres" is added on top of the entries read.
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<qsizetype>("kept");
        QTest::addColumn<CountRecords>("count");

        // Just past the cap, so a list of this length loses exactly 7 records.
        const qsizetype over = kMaxListValues + 7;
        const QByteArray empty = "{}";
        // pageOf("") measures the wrapping alone. With a record as short as {}, the count comes
        // out far higher than longer records would allow.
        const qsizetype filling = fillingAnAnswer(empty, pageOf("").size());
        QTest::newRow("catalogue page, an answer full of {}")
            << "/api/sub/movie/get" << pageOf(listOf(empty, filling)) << filling << kMaxListValues << kMaxListValues
            << CountRecords([](ClientHarness &c) {
                   // A failed fetch counts as an empty page, so the row fails on its count instead
                   // of reading an empty optional. The temporary Movies lives to the end of the
                   // whole expression, and so outlasts the task being waited for.
                   return wait(Movies(*c.api).fetchMovies()).value_or(MoviePage{}).movies.size();
               });
        QTest::newRow("unpaged search") << "/api/sub/movie/search" << answer(listOf(R"({"id":9,"name":"Nine"})", over))
                                        << over << kMaxListValues << kMaxListValues
                                        << CountRecords([](ClientHarness &c) {
                                               return wait(Movies(*c.api).fetchMoviesBySearch("n")).size();
                                           });
        // The 5 in the path and the one passed to getEpisode must agree, or the planted answer is
        // not the one fetched.
        QTest::newRow("a season's episodes")
            << "/api/sub/serie/episode/get/5" << answer(listOf(R"({"id":3,"title":"E3"})", over)) << over
            << kMaxListValues << kMaxListValues
            << CountRecords([](ClientHarness &c) { return wait(Series(*c.api, *c.store).getEpisode(5)).size(); });
        QTest::newRow("series search")
            << "/api/sub/serie/search" << answer(listOf(R"({"id":4})", over)) << over << kMaxListValues
            << kMaxListValues << CountRecords([](ClientHarness &c) {
                   return wait(Series(*c.api, *c.store).fetchSeriesBySearch("s")).items.size();
               });
        QTest::newRow("channel page") << "/api/sub/channel/get" << pageOf(listOf(R"({"id":1})", over)) << over
                                      << kMaxListValues << kMaxListValues << CountRecords([](ClientHarness &c) {
                                             return wait(Channels(*c.api).getChannels("")).items.size();
                                         });
        QTest::newRow("channel categories")
            << "/api/sub/channel/category/get" << answer(listOf(R"({"id":1,"name":"News"})", over)) << over
            << kMaxListValues << kMaxListValues << CountRecords([](ClientHarness &c) {
                   return wait(Channels(*c.api).getChannelCategories()).items.size();
               });
        QTest::newRow("favourites") << "/api/sub/favourite/get" << pageOf(listOf(R"({"id":2,"content_id":8})", over))
                                    << over << kMaxListValues << kMaxListValues << CountRecords([](ClientHarness &c) {
                                           return wait(Favourites(*c.api, *c.store).getFavourites("movie")).size();
                                       });
        QTest::newRow("watched episodes")
            << "/api/sub/watched/get" << answer(listOf(R"({"episode_id":6})", over)) << over << kMaxListValues
            << kMaxListValues
            << CountRecords([](ClientHarness &c) { return wait(Series(*c.api, *c.store).getWatchedEpisode()).size(); });
        QTest::newRow("devices") << "/api/sub/device/get"
                                 << answer(listOf(R"({"device_name":"PC","device_id":"x"})", over)) << over
                                 << kMaxListValues << kMaxListValues << CountRecords([](ClientHarness &c) {
                                        return wait(AccountProfile(*c.api, *c.store).fetchDevices()).size();
                                    });
        // The genre menu builds every row at once: it keeps far fewer ("All Genres" comes first).
        QTest::newRow("genres") << "/api/sub/movie/genre/get" << answer(listOf(R"({"id":1,"name":"Drama"})", 250))
                                << qsizetype(250) << kMaxGenres
                                << kMaxGenres
                + 1 << CountRecords([](ClientHarness &c) { return wait(Movies(*c.api).fetchGenres()).size(); });
    }
    void everyListAnswerIsCapped()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, sent);
        QFETCH(qsizetype, limit);
        QFETCH(qsizetype, kept);
        QFETCH(CountRecords, count);
        // Keeps a row honest: a body above the client's reading limit would test that limit and
        // not the cap on records.
        QVERIFY(body.size() <= ApiClient::kMaxAnswerBytes);
        auto client = signedInClient(service);
        QVERIFY(service.setFault({path, 0, 200, body}));

        // Created before the call, so that it exists when the line about dropping is written.
        LogCapture log;
        QCOMPARE(count(*client), kept);
        // The first arg() fills %1 and the second %2, so the genre row expects "a list of 250
        // entries" followed by its own limit.
        const QString dropped
            = QStringLiteral("The service sent a list of %1 entries; the first %2 are read").arg(sent).arg(limit);
        // Counts lines equal to the whole text; other lines may be logged beside it, but a second
        // copy of this one fails the row.
        QCOMPARE(log.lines().count(dropped), 1);
    }

    // A list at the cap is taken whole, without a line about dropping.
    void listAtTheCapIsWhole()
    {
        auto client = signedInClient(service);
        QVERIFY(service.setFault(
            {"/api/sub/serie/episode/get/5", 0, 200, answer(listOf(R"({"id":3,"title":"E3"})", kMaxListValues))}));
        LogCapture log;
        QCOMPARE(wait(Series(*client->api, *client->store).getEpisode(5)).size(), kMaxListValues);
        // Matches the start of the line without its numbers, so a report of any length would be
        // caught.
        QVERIFY(!log.anyStartsWith("The service sent a list"));
    }
};

QTEST_GUILESS_MAIN(TestListCap)
#include "tst_list_cap.moc"
