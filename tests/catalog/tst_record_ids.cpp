// Ids from the service: only a whole number above 0 names a record. Every record kind reads
// its id by that rule, and no request about a record goes out for any other id.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "catalog/ChannelRecords.h"
#include "catalog/Channels.h"
#include "catalog/FavouriteRecord.h"
#include "catalog/Football.h"
#include "catalog/FootballRecords.h"
#include "catalog/MovieRecords.h"
#include "catalog/Movies.h"
#include "catalog/SerieRecords.h"
#include "catalog/Series.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// A record holding `key` with the JSON text `id` (left out when "").
QJsonObject recordWith(const char *key, const QByteArray &id)
{
    if (id.isEmpty())
        return QJsonObject{{"name", "no id"}};
    return QJsonDocument::fromJson("{\"" + QByteArray(key) + "\":" + id + "}").object();
}
// A paged answer's "data" holding one record.
QJsonValue pageOf(const QJsonObject &record) { return QJsonObject{{"data", QJsonArray{record}}}; }

// The operations that name one record in their path.
enum class Operation {
    ChannelSources,
    MatchSources,
    MovieInfo,
    MovieSources,
    SerieInfo,
    Seasons,
    Episodes,
    EpisodeSources
};
} // namespace
Q_DECLARE_METATYPE(Operation)

class TestRecordIds : public ServiceTest
{
    Q_OBJECT
    // Runs one operation about record `id`; true when it came back with nothing.
    static bool cameBackEmpty(Operation operation, ClientHarness &client, qint64 id)
    {
        ApiClient &api = *client.api;
        switch (operation) {
        case Operation::ChannelSources: {
            const ChannelSourcesAnswer answer = QCoro::waitFor(Channels(api).getChannelSources(id));
            return answer.sources.isEmpty() && answer.errorText.has_value();
        }
        case Operation::MatchSources: return QCoro::waitFor(Football(api).fetchFootballSources(id)).isEmpty();
        case Operation::MovieInfo: return !QCoro::waitFor(Movies(api).movieInfo(id));
        case Operation::MovieSources: return QCoro::waitFor(Movies(api).getMovieSource(id)).isEmpty();
        case Operation::SerieInfo: return !QCoro::waitFor(Series(api, *client.store).serieInfo(id)).has_value();
        case Operation::Seasons: return QCoro::waitFor(Series(api, *client.store).getSeason(id)).isEmpty();
        case Operation::Episodes: return QCoro::waitFor(Series(api, *client.store).getEpisode(id)).isEmpty();
        case Operation::EpisodeSources:
            return QCoro::waitFor(Series(api, *client.store).getEpisodeSource(id)).isEmpty();
        }
        return false;
    }

private slots:
    // The same id, as JSON, read by every record kind that carries one. Favourite entries
    // count only ids sent as numbers.
    void everyRecordKindReadsItsIdAlike_data()
    {
        QTest::addColumn<QByteArray>("id");   // JSON text; "" for a record without the key
        QTest::addColumn<qint64>("expected"); // 0: no usable id
        QTest::addColumn<bool>("number");     // sent as a JSON number
        QTest::newRow("number") << QByteArray("42") << qint64(42) << true;
        QTest::newRow("text") << QByteArray("\" 42 \"") << qint64(42) << false;
        QTest::newRow("beyond 32 bits") << QByteArray("5000000000") << qint64(5000000000) << true;
        QTest::newRow("beyond 32 bits as text") << QByteArray("\"5000000000\"") << qint64(5000000000) << false;
        QTest::newRow("largest exact") << QByteArray("8999999999999999") << qint64(8999999999999999) << true;
        QTest::newRow("zero") << QByteArray("0") << qint64(0) << true;
        QTest::newRow("negative") << QByteArray("-1") << qint64(0) << true;
        QTest::newRow("negative text") << QByteArray("\"-7\"") << qint64(0) << false;
        QTest::newRow("fraction") << QByteArray("2.5") << qint64(0) << true;
        QTest::newRow("1e300") << QByteArray("1e300") << qint64(0) << true;
        QTest::newRow("-1e300") << QByteArray("-1e300") << qint64(0) << true;
        QTest::newRow("beyond exact doubles") << QByteArray("9223372036854775808") << qint64(0) << true;
        QTest::newRow("text beyond 64 bits") << QByteArray("\"99999999999999999999\"") << qint64(0) << false;
        QTest::newRow("text not a number") << QByteArray("\"12abc\"") << qint64(0) << false;
        QTest::newRow("null") << QByteArray("null") << qint64(0) << false;
        QTest::newRow("boolean") << QByteArray("true") << qint64(0) << false;
        QTest::newRow("missing") << QByteArray() << qint64(0) << false;
    }
    void everyRecordKindReadsItsIdAlike()
    {
        QFETCH(QByteArray, id);
        QFETCH(qint64, expected);
        QFETCH(bool, number);
        const std::optional<qint64> want = expected > 0 ? std::optional(expected) : std::nullopt;
        const QJsonObject record = recordWith("id", id);

        QCOMPARE(movieSummariesFrom(QJsonArray{record}).value(0).id, want);
        QCOMPARE(SerieSummary::fromJson(record).id, want);
        QCOMPARE(channelRecordsFrom(pageOf(record)).value(0).id, want);
        QCOMPARE(matchRecordsFrom(pageOf(record)).value(0).id, want);
        QCOMPARE(movieFavouriteCardsFrom(pageOf(recordWith("content_id", id))).value(0).contentId, want);
        // Seasons and episodes without a usable id are left out.
        const QList<SeasonRecord> seasons = seasonRecordsFrom(QJsonArray{record});
        QCOMPARE(seasons.isEmpty(), !want);
        if (want)
            QCOMPARE(seasons.first().id, *want);
        const QList<EpisodeRecord> episodes = episodeRecordsFrom(QJsonArray{record});
        QCOMPARE(episodes.isEmpty(), !want);
        if (want)
            QCOMPARE(episodes.first().id, *want);
        QCOMPARE(FavouriteRecord::fromJson(record).id, number ? expected : 0);
    }

    // No request names a record by an id below 1; a usable one, 64-bit included, goes into
    // the path as it is.
    void requestsOnlyForUsableIds_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("path"); // "" when nothing may go out
        const QList<std::pair<Operation, QString>> operations
            = {{Operation::ChannelSources, "sub/channel/source/get/"},
               {Operation::MatchSources, "sub/live/football/source/get/"},
               {Operation::MovieInfo, "sub/movie/get/"},
               {Operation::MovieSources, "sub/movie/source/get/"},
               {Operation::SerieInfo, "sub/serie/get/"},
               {Operation::Seasons, "sub/serie/season/get/"},
               {Operation::Episodes, "sub/serie/episode/get/"},
               {Operation::EpisodeSources, "sub/serie/episode/source/get/"}};
        for (const auto &[operation, prefix] : operations) {
            QTest::addRow("%s0", qPrintable(prefix)) << operation << qint64(0) << QString();
            QTest::addRow("%s-1", qPrintable(prefix)) << operation << qint64(-1) << QString();
            QTest::addRow("%s5000000000", qPrintable(prefix))
                << operation << qint64(5000000000) << "/api/" + prefix + "5000000000";
        }
    }
    void requestsOnlyForUsableIds()
    {
        QFETCH(Operation, operation);
        QFETCH(qint64, id);
        QFETCH(QString, path);
        auto client = signedInClient(service);
        // The service knows no record 5000000000: every operation comes back empty.
        QVERIFY(cameBackEmpty(operation, *client, id));
        const QJsonArray requests = service.requests();
        if (path.isEmpty()) {
            QCOMPARE(requests.size(), 0);
        } else {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().toObject().value("path").toString(), path);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordIds)
#include "tst_record_ids.moc"
