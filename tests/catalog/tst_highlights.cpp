// Football highlights against the stand-in service: page 1 only, the records as texts,
// and every other answer read as an empty list.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Highlights.h"

#include <QJsonArray>
#include <QTest>

// Checks what the highlights fetch sends and how it turns answers into records. Both tests sign a
// client in through the inherited service object, then block on the coroutine with QCoro::waitFor.
// The first reads the service's own data, while the second puts a prepared answer in its place and
// also watches the log.
class TestHighlights : public ServiceTest
{
    Q_OBJECT

private slots:
    void firstPageOnly()
    {
        auto client = signedInClient(service);
        Highlights highlights(*client->api);
        const QList<HighlightRecord> list = QCoro::waitFor(highlights.fetchHighlights());
        const QJsonArray requests = service.requests();
        // The count of 1 rules out a request for page 2, and it also needs signedInClient to leave
        // nothing in the recorded list.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toObject().value("path").toString(), QString("/api/sub/live/highlight/get?page=1"));
        QCOMPARE(list.size(), 24); // the service's page size; a second page exists and is never read
        QCOMPARE(list.first().team1Score, QString("0"));
        QCOMPARE(list.at(9).team1Score, QString("3")); // sent as a number
        QCOMPARE(list.at(1).header, QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        QCOMPARE(list.at(0).header, QString()); // null
        QCOMPARE(list.at(2).header, QString()); // absent
        QCOMPARE(list.at(2).team1Logo, QString());
    }

    void otherAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("logged");
        const QByteArray page("{\"status\":\"success\",\"data\":{\"data\":[{\"team1\":\"A\",\"team2\":\"B\"}]}}");
        QTest::newRow("201") << 201 << page << false;
        // The refused body still holds a record, so the empty list has to come from the status
        // text and not from missing data.
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"data\":{\"data\":[{\"team1\":\"A\"}]}}")
                                 << false;
        QTest::newRow("no data") << 200 << QByteArray("{\"status\":\"success\"}") << false;
        // The body is the same good page as in the 201 row. Both give an empty list, but only the
        // HTTP error is logged.
        QTest::newRow("500") << 500 << page << true;
        QTest::newRow("malformed") << 200 << QByteArray("{\"status\":") << true;
    }
    void otherAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, logged);
        auto client = signedInClient(service);
        service.setFault({"/api/sub/live/highlight/get", 0, status, body});
        Highlights highlights(*client->api);
        LogCapture log;
        QVERIFY(QCoro::waitFor(highlights.fetchHighlights()).isEmpty());
        QCOMPARE(log.anyStartsWith("Error fetching highlights: "), logged);
    }
};

QTEST_MAIN(TestHighlights)
#include "tst_highlights.moc"
