// The request conventions every service call relies on, against the real HTTPS service.
#include "ClientHarness.h"
#include "service/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;

class TestApiClient : public QObject
{
    Q_OBJECT
    ContentService service;

    QJsonObject lastRequest()
    {
        const QJsonArray log = service.requests();
        return log.isEmpty() ? QJsonObject() : log.last().toObject();
    }
    static QString header(const QJsonObject &request, const QString &name)
    {
        const QJsonObject headers = request.value("headers").toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        return {};
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
    }
    void init() { service.reset(); }

    // The bearer header is read from the store for every request, and still sent without one.
    void bearerHeaderFollowsTheStore()
    {
        ClientHarness client(service);
        ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QCOMPARE(reply.outcome, ApiReply::Outcome::HttpStatus); // no token: the service says 401
        QCOMPARE(reply.httpStatus, 401);
        QCOMPARE(header(lastRequest(), "Authorization").trimmed(), QString("Bearer"));

        const QString token = service.login("premium@kolmira.test", "premium123");
        client.store->setValue("api_token", token);
        reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QVERIFY(reply.isSuccess());
        QCOMPARE(header(lastRequest(), "Authorization"), "Bearer " + token);

        // The login call itself carries no authorisation at all.
        QCoro::waitFor(client.api->post("login", OrderedJsonObject{{"email", "x"}, {"password", "y"}},
                                        CallKind::Session, ApiClient::Authorization::None));
        QVERIFY(header(lastRequest(), "Authorization").isEmpty());
        QCOMPARE(header(lastRequest(), "Content-Type"), QString("application/json"));
    }

    // Paths are appended to the base as they stand, bodies keep their key order and types.
    void pathsAndBodiesGoOutAsGiven()
    {
        ClientHarness client(service);
        QCoro::waitFor(client.api->post("sub/favourite/delete/0?x=1", OrderedJsonObject{
            {"z", "text"}, {"a", 12}, {"m", 7.5}, {"b", true}, {"n", QJsonValue()}}));
        const QJsonObject request = lastRequest();
        QCOMPARE(request.value("method").toString(), QString("POST"));
        QCOMPARE(request.value("path").toString(), QString("/api/sub/favourite/delete/0?x=1"));
        QCOMPARE(request.value("body").toString(), QString("{\"z\":\"text\",\"a\":12,\"m\":7.5,\"b\":true,\"n\":null}"));
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("httpStatus");
        using O = ApiReply::Outcome;
        const QByteArray errorJson = "{\"status\":\"error\",\"message\":\"nope\"}";
        QTest::newRow("401 with JSON body") << 401 << errorJson << false << int(O::HttpStatus) << 401;
        QTest::newRow("500 with JSON body") << 500 << errorJson << false << int(O::HttpStatus) << 500;
        QTest::newRow("200 not JSON") << 200 << QByteArray("<html>oops</html>") << false << int(O::NotJson) << 200;
        QTest::newRow("200 empty") << 200 << QByteArray() << false << int(O::NotJson) << 200;
        QTest::newRow("200 refusal") << 200 << errorJson << false << int(O::Answered) << 200;
        QTest::newRow("204 JSON") << 204 << QByteArray() << false << int(O::NotJson) << 204;
        QTest::newRow("closed mid-body") << 200 << QByteArray("{\"status\":\"success\",\"data\":[1,2,3") << true
                                         << int(O::NetworkError) << 200;
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        QFETCH(int, outcome);
        QFETCH(int, httpStatus);
        service.setFault({"/api/sub/setting/all", 0, status, body, close});
        ClientHarness client(service);
        const ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QCOMPARE(int(reply.outcome), outcome);
        QCOMPARE(reply.httpStatus, httpStatus);
        QVERIFY(!reply.isSuccess());
    }

    void largeBodyIsRead()
    {
        QByteArray big = "{\"status\":\"success\",\"data\":\"";
        big += QByteArray(5 * 1024 * 1024, 'x');
        big += "\"}";
        service.setFault({"/api/sub/setting/all", 0, 200, big, false});
        ClientHarness client(service);
        const ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QVERIFY(reply.isSuccess());
        QCOMPARE(reply.data().toString().size(), 5 * 1024 * 1024);
    }

    // A session call gives up at its time-out; a call without one waits it out.
    void timeoutsPerKind()
    {
        ClientHarness client(service, shortTimeouts());
        service.setFault({"/api/login", 2500, 0, std::nullopt, false});
        QElapsedTimer clock;
        clock.start();
        ApiReply reply = QCoro::waitFor(client.api->post(
            "login", OrderedJsonObject{{"email", "a"}, {"password", "b"}}, CallKind::Session,
            ApiClient::Authorization::None));
        QCOMPARE(reply.outcome, ApiReply::Outcome::Timeout);
        QVERIFY2(clock.elapsed() < 2300, qPrintable(QString::number(clock.elapsed())));

        service.setFault({"/api/sub/setting/all", 2500, 0, std::nullopt, false});
        clock.restart();
        reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QVERIFY(clock.elapsed() >= 2400);
        QCOMPARE(reply.outcome, ApiReply::Outcome::HttpStatus); // answered (401: no token)
    }

    void productionTimeouts()
    {
        const TimeoutTable table;
        QCOMPARE(table.forKind(CallKind::Session).connect, 20000ms);
        QCOMPARE(table.forKind(CallKind::Session).receive, 20000ms);
        QCOMPARE(table.forKind(CallKind::Profile).connect, 10000ms);
        QCOMPARE(table.forKind(CallKind::Profile).receive, 10000ms);
        QCOMPARE(table.forKind(CallKind::Unbounded).receive, 0ms);
    }

    // TLS is verified: without the private CA the call fails, with nothing sent.
    void untrustedServerIsRefused()
    {
        ClientHarness client(service.baseUrl(), {});
        service.clearRequests();
        const ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QCOMPARE(reply.outcome, ApiReply::Outcome::NetworkError);
        QVERIFY(service.requests().isEmpty());
    }

    void connectionRefused()
    {
        ClientHarness client(QUrl("https://127.0.0.1:1/api/"), service.caCertificates(), shortTimeouts());
        const ApiReply reply = QCoro::waitFor(client.api->get("user/check-auth", CallKind::Session));
        QCOMPARE(reply.outcome, ApiReply::Outcome::NetworkError);
        QVERIFY(!reply.errorText.isEmpty());
    }

    void jsonTextForms_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QJsonValue(1) << "1";
        QTest::newRow("zero") << QJsonValue(0) << "0";
        QTest::newRow("fraction") << QJsonValue(7.5) << "7.5";
        QTest::newRow("true") << QJsonValue(true) << "true";
        QTest::newRow("text") << QJsonValue("1") << "1";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "null";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "null";
        QTest::newRow("large id") << QJsonValue(qint64(1234567890123)) << "1234567890123";
    }
    void jsonTextForms()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(jsonTextForm(value), text);
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
