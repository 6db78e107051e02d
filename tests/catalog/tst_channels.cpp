// Live TV operations against the stand-in service: categories, channels of a category,
// a channel's sources, and how refusals differ from failed requests.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Channels.h"

#include <QJsonArray>
#include <QTest>

using Outcome = ChannelAnswer<ChannelRecord>::Outcome;
// Lets outcomes_data() keep an Outcome in a table column and QFETCH read it back, since Qt Test
// stores columns by meta-type.
Q_DECLARE_METATYPE(Outcome)

class TestChannels : public ServiceTest
{
    Q_OBJECT
    QJsonObject lastRequest() { return service.requests().last().toObject(); }

private slots:
    // Ids arrive as numbers and as text; the column keeps them all as text, in order.
    void categoriesKeepTheServiceOrderWithIdsAsText()
    {
        // The pattern of the tests here: sign a client in, build Channels on its api, and let
        // QCoro::waitFor run the event loop until the coroutine has its answer. Only then does the
        // service's request log hold the call that lastRequest() reads.
        auto client = signedInClient(service);
        Channels channels(*client->api);
        const auto answer = QCoro::waitFor(channels.getChannelCategories());
        QCOMPARE(answer.outcome, ChannelAnswer<NamedEntry>::Outcome::Listed);
        QVERIFY(answer.items.size() >= 5);
        QCOMPARE(answer.items.at(0), (NamedEntry{"1", "Myanmar"}));
        // Id 7 stands before id 4, so a column sorted by id would fail here.
        QCOMPARE(answer.items.at(2), (NamedEntry{"7", "News"}));
        QCOMPARE(answer.items.at(3), (NamedEntry{"4", "Movies & Series"}));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/channel/category/get"));
        QCOMPARE(lastRequest().value("method").toString(), QString("GET"));
    }

    void channelsOfACategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("atLeast");
        // An empty category asks for all channels, and the path then ends at "get" without a
        // trailing slash.
        QTest::newRow("all") << ""
                             << "/api/sub/channel/get" << 40;
        QTest::newRow("number id 7") << "7"
                                     << "/api/sub/channel/get/7" << 1;
        QTest::newRow("text id 4") << "4"
                                   << "/api/sub/channel/get/4" << 1;
        // The floor of 0 lets the list be empty; what this row demands is that such a category
        // still answers Listed, not Refused or Failed.
        QTest::newRow("no channels") << "9"
                                     << "/api/sub/channel/get/9" << 0;
    }
    void channelsOfACategory()
    {
        QFETCH(QString, category);
        QFETCH(QString, path);
        QFETCH(int, atLeast);
        auto client = signedInClient(service);
        Channels channels(*client->api);
        const auto answer = QCoro::waitFor(channels.getChannels(category));
        QCOMPARE(answer.outcome, Outcome::Listed);
        QVERIFY(answer.items.size() >= atLeast);
        QCOMPARE(lastRequest().value("path").toString(), path);
        // The id is compared through QVariant because it may be a JSON number or text: 7 and "7"
        // both become "7", while toString() on a JSON number would give an empty string.
        for (const ChannelRecord &channel : answer.items)
            if (!category.isEmpty())
                QCOMPARE(channel.categoryId.toVariant().toString(), category);
    }

    // A category id from the service is one path segment whatever it holds: it cannot add
    // a query, climb to another endpoint or end the path early. A dot segment, which no
    // encoding keeps in the path, sends nothing.
    void categoryIdIsOnePathSegment_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("target"); // "" when nothing may go out
        // The "?" becomes %3F and the "=" %3D, so "x=1" stays part of the id instead of turning
        // into a query.
        QTest::newRow("query") << "3?x=1"
                               << "/api/sub/channel/get/3%3Fx%3D1";
        // With each slash sent as %2F, the ".." is no segment of its own and has nothing to climb
        // from.
        QTest::newRow("climbing") << "3/../x"
                                  << "/api/sub/channel/get/3%2F..%2Fx";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("dot") << "."
                             << "";
        // Only an id that is a dot segment as a whole is held back; dots inside a longer one pass
        // unchanged.
        QTest::newRow("dots within") << "a..b"
                                     << "/api/sub/channel/get/a..b";
        QTest::newRow("fragment and blank") << "a b#c"
                                            << "/api/sub/channel/get/a%20b%23c";
        // A bare "%" would read as the start of an escape, so it has to be encoded itself, as %25.
        QTest::newRow("percent") << "100%"
                                 << "/api/sub/channel/get/100%25";
        // U+1017 is the three UTF-8 bytes E1 80 97, each sent as one escape.
        QTest::newRow("non-ASCII") << QString::fromUtf8("\u1017") << "/api/sub/channel/get/%E1%80%97";
    }
    void categoryIdIsOnePathSegment()
    {
        QFETCH(QString, category);
        QFETCH(QString, target);
        auto client = signedInClient(service);
        Channels channels(*client->api);
        const auto answer = QCoro::waitFor(channels.getChannels(category));
        const QJsonArray requests = service.requests();
        if (target.isEmpty()) {
            // Held back before sending, the id counts as Failed; Refused is for an answer in which
            // the service itself says no.
            QCOMPARE(answer.outcome, Outcome::Failed);
            // The counts here and below rely on signedInClient() leaving nothing in the request
            // log.
            QCOMPARE(requests.size(), 0);
            return;
        }
        QCOMPARE(requests.size(), 1);
        // The expected targets are in encoded form, so this works only while the service logs the
        // path as it was sent, undecoded.
        QCOMPARE(requests.first().toObject().value("path").toString(), target);
    }

    // What the grid draws: premium and free, logos missing or broken, every id a number.
    void channelRecordsFromTheFixtures()
    {
        auto client = signedInClient(service);
        Channels channels(*client->api);
        const auto all = QCoro::waitFor(channels.getChannels(QString())).items;
        const auto count = [&all](auto predicate) { return std::count_if(all.begin(), all.end(), predicate); };
        QVERIFY(count([](const ChannelRecord &c) { return c.premium; }) > 0);
        QVERIFY(count([](const ChannelRecord &c) { return !c.premium; }) > 0);
        QVERIFY(count([](const ChannelRecord &c) { return c.channelLogo.isEmpty(); }) > 0);
        QVERIFY(count([](const ChannelRecord &c) { return !c.id; }) == 0);
        // Counting up to the full size makes this a check of every record, where the first three
        // ask for at least one.
        QVERIFY(count([](const ChannelRecord &c) { return c.sources.isArray(); }) == all.size());
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("logLine");
        // The body is a valid success with an empty list, so the status alone must make this
        // Failed.
        QTest::newRow("500") << 500 << QByteArray("{\"status\":\"success\",\"data\":{\"data\":[]}}") << Outcome::Failed
                             << "Error fetching channels: HTTP status 500";
        // The JSON is cut off after the comma. The expected text stops at the colon because log
        // lines are matched by their beginning, which leaves the parser's detail open.
        QTest::newRow("malformed") << 200 << QByteArray("{\"status\":\"success\",") << Outcome::Failed
                                   << "Error fetching channels: FormatException: ";
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"message\":\"no\"}") << Outcome::Refused
                                 << "";
        // A success that lacks the inner list is taken as an empty list, not as an error.
        QTest::newRow("no list") << 200 << QByteArray("{\"status\":\"success\",\"data\":{}}") << Outcome::Listed << "";
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        QFETCH(QString, logLine);
        auto client = signedInClient(service);
        service.setFault({"/api/sub/channel/get", 0, status, body});
        Channels channels(*client->api);
        LogCapture log;
        const auto answer = QCoro::waitFor(channels.getChannels(QString()));
        QCOMPARE(answer.outcome, outcome);
        QVERIFY(answer.items.isEmpty());
        // An empty logLine stands for no such line at all; used as a prefix it would match
        // whatever was logged.
        if (logLine.isEmpty())
            QVERIFY(!log.anyStartsWith("Error fetching channels"));
        else
            QVERIFY2(log.anyStartsWith(logLine), qPrintable(log.lines().join('\n')));
    }

    // A POST without a body, the bearer token, and the headers of a protected stream kept as text.
    void sourcesOfAChannel()
    {
        auto client = signedInClient(service);
        Channels channels(*client->api);
        const auto tenSources = QCoro::waitFor(channels.getChannelSources(1010));
        QVERIFY(!tenSources.errorText);
        QCOMPARE(tenSources.sources.size(), 10);
        QCOMPARE(lastRequest().value("method").toString(), QString("POST"));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/channel/source/get/1010"));
        QCOMPARE(lastRequest().value("body").toString(), QString());
        QVERIFY(lastRequest().value("headers").toObject().value("authorization").toString().startsWith("Bearer "));

        const auto protectedOnes = QCoro::waitFor(channels.getChannelSources(1001));
        const ChannelSource &first = protectedOnes.sources.first();
        QCOMPARE(first.type, QString("m3u8"));
        QVERIFY(first.url.endsWith("/media/protected/index.m3u8"));
        // RemovePath leaves scheme, host and port, so the source must be an absolute URL on the
        // service's own origin.
        QVERIFY(first.url.startsWith(service.baseUrl().toString(QUrl::RemovePath)));
        // Compared character by character: the header must stay the JSON text itself, neither
        // parsed nor spaced differently.
        QCOMPARE(first.header, QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        QVERIFY(first.premium);
        QCOMPARE(protectedOnes.sources.last().header, QString()); // a source without "header"
    }

    void sourceAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("errorText"); // "-" for none
        QTest::addColumn<bool>("logged");
        // No data means no sources and no error: the viewer of the answer sees an empty list.
        QTest::newRow("success without data") << 200 << QByteArray("{\"status\":\"success\"}") << "-" << false;
        // A refusal hands on the whole body, not just its message, and is not logged; the two rows
        // below fail as requests and are.
        QTest::newRow("refused")
            << 200 << QByteArray("{\"status\":\"error\",\"message\":\"Expired\"}")
            << "Failed to load sources: {\"status\":\"error\",\"message\":\"Expired\"}" /* as received */ << false;
        QTest::newRow("500") << 500 << QByteArray() << "Failed to load sources: HTTP status 500" << true;
        QTest::newRow("malformed") << 200 << QByteArray("[1,") << "Failed to load sources: FormatException: " << true;
    }
    void sourceAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, errorText);
        QFETCH(bool, logged);
        auto client = signedInClient(service);
        service.setFault({"/api/sub/channel/source/get/1001", 0, status, body});
        Channels channels(*client->api);
        LogCapture log;
        const auto answer = QCoro::waitFor(channels.getChannelSources(1001));
        QVERIFY(answer.sources.isEmpty());
        // The "-" keeps "no error" apart from an error whose text is empty, which startsWith()
        // could not tell from others.
        if (errorText == "-")
            QVERIFY(!answer.errorText);
        else
            QVERIFY2(answer.errorText && answer.errorText->startsWith(errorText),
                     qPrintable(answer.errorText.value_or("none")));
        // Compared in both directions, so a log line for a refusal fails the test just as a
        // missing one for a 500 does.
        QCOMPARE(log.anyStartsWith("Channel Source API error: "), logged);
    }
};

QTEST_MAIN(TestChannels)
#include "tst_channels.moc"
