// The request conventions every service call relies on, against the real HTTPS service.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "HeapInUse.h"
#include "service/JsonText.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ContentService::Fault)

// Runs a call without blocking, so that a test can bound its wait.
static QCoro::Task<> into(QCoro::Task<ApiReply> call, std::optional<ApiReply> *out) { *out = co_await std::move(call); }

class TestApiClient : public ServiceTest
{
    Q_OBJECT
    QJsonObject lastRequest()
    {
        const QJsonArray log = service.requests();
        return log.isEmpty() ? QJsonObject() : log.last().toObject();
    }
    static QString header(const QJsonObject &request, const QString &name)
    {
        return request.value("headers").toObject().value(name.toLower()).toString();
    }

private slots:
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
        QCoro::waitFor(client.api->post(
            "sub/favourite/delete/0?x=1",
            OrderedJsonObject{{"z", "text"}, {"a", 12}, {"m", 7.5}, {"b", true}, {"n", QJsonValue()}}));
        const QJsonObject request = lastRequest();
        QCOMPARE(request.value("method").toString(), QString("POST"));
        QCOMPARE(request.value("path").toString(), QString("/api/sub/favourite/delete/0?x=1"));
        QCOMPARE(request.value("body").toString(),
                 QString("{\"z\":\"text\",\"a\":12,\"m\":7.5,\"b\":true,\"n\":null}"));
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

    // Large answers are decoded on a worker thread, with the same outcomes as small ones.
    void largeBodyIsRead_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("outcome");
        QTest::newRow("whole") << QByteArray("\"}") << int(ApiReply::Outcome::Answered);
        QTest::newRow("not JSON at its end") << QByteArray("\",}") << int(ApiReply::Outcome::NotJson);
    }
    void largeBodyIsRead()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, outcome);
        QByteArray big = "{\"status\":\"success\",\"data\":\"";
        big += QByteArray(5 * 1024 * 1024, 'x');
        big += tail;
        service.setFault({"/api/sub/setting/all", 0, 200, big, false});
        ClientHarness client(service);
        const ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QCOMPARE(int(reply.outcome), outcome);
        if (reply.answered()) {
            QCOMPARE(reply.data().toString().size(), 5 * 1024 * 1024);
            QCOMPARE(reply.rawBody, big);
        } else {
            QVERIFY2(reply.errorText.startsWith("FormatException: "), qPrintable(reply.errorText));
        }
    }

    // A session call gives up at its time-out; a call without one waits it out.
    void timeoutsPerKind()
    {
        ClientHarness client(service, shortTimeouts());
        service.setFault({"/api/login", 2500, 0, std::nullopt, false});
        QElapsedTimer clock;
        clock.start();
        ApiReply reply = QCoro::waitFor(client.api->post("login", OrderedJsonObject{{"email", "a"}, {"password", "b"}},
                                                         CallKind::Session, ApiClient::Authorization::None));
        QCOMPARE(reply.outcome, ApiReply::Outcome::Timeout);
        QVERIFY2(clock.elapsed() < 2300, qPrintable(QString::number(clock.elapsed())));

        service.setFault({"/api/sub/setting/all", 2500, 0, std::nullopt, false});
        clock.restart();
        reply = QCoro::waitFor(client.api->get("sub/setting/all"));
        QVERIFY(clock.elapsed() >= 2400);
        QCOMPARE(reply.outcome, ApiReply::Outcome::HttpStatus); // answered (401: no token)
    }

    // The service is the only peer: a 3xx is a failed call and its target is never asked.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("post");
        QTest::newRow("301 GET") << 301 << false;
        QTest::newRow("302 GET") << 302 << false;
        QTest::newRow("303 POST") << 303 << true;
        QTest::newRow("307 POST") << 307 << true;
        QTest::newRow("308 GET") << 308 << false;
    }
    void redirectsAreNotFollowed()
    {
        QFETCH(int, status);
        QFETCH(bool, post);
        const QString target = service.baseUrl().resolved(QUrl("redirect-target")).toString();
        ContentService::Fault fault;
        fault.path = "/api/redirected";
        fault.status = status;
        fault.body = "{\"status\":\"success\"}";
        fault.headers = {{"Location", target}};
        QVERIFY(service.setFault(fault));
        ClientHarness client(service);
        client.store->setValue("api_token", "secret-token");
        const ApiReply reply = QCoro::waitFor(post ? client.api->post("redirected", OrderedJsonObject{{"a", 1}})
                                                   : client.api->get("redirected"));
        QCOMPARE(reply.outcome, ApiReply::Outcome::HttpStatus);
        QCOMPARE(reply.httpStatus, status);
        QVERIFY(!reply.isSuccess());
        QTest::qWait(200); // a followed redirect would be on its way by now
        const QJsonArray log = service.requests();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().toObject().value("path").toString(), QString("/api/redirected"));
    }

    // A cookie set by the service is neither kept nor sent back: the bearer header alone
    // says who is asking, so logging out (dropping the token) cannot leave a session behind.
    void cookiesAreNotKept()
    {
        ContentService::Fault fault;
        fault.path = "/api/login";
        fault.headers = {{"Set-Cookie", "kolmira_session=abc123; Path=/; Max-Age=3600"}};
        QVERIFY(service.setFault(fault));
        ClientHarness client(service);
        const ApiReply login = QCoro::waitFor(client.api->post(
            "login",
            OrderedJsonObject{{"email", DemoAccounts::premiumEmail}, {"password", DemoAccounts::premiumPassword}},
            CallKind::Session, ApiClient::Authorization::None));
        QVERIFY(login.isSuccess());
        QCoro::waitFor(client.api->get("sub/setting/all"));
        QCoro::waitFor(client.api->post("sub/logout", std::nullopt));
        const QJsonArray log = service.requests();
        QCOMPARE(log.size(), 3);
        for (const QJsonValue &request : log)
            QVERIFY2(header(request.toObject(), "Cookie").isEmpty(),
                     qPrintable(request.toObject().value("path").toString()));
    }

    // The receive time-out bounds the whole wait for the answer: a body that keeps
    // trickling in does not keep the call alive past its kind's limit.
    void trickledAnswerTimesOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("limitMs");
        QTest::newRow("session") << int(CallKind::Session) << 1500;
        QTest::newRow("profile") << int(CallKind::Profile) << 800;
    }
    void trickledAnswerTimesOut()
    {
        QFETCH(int, kind);
        QFETCH(int, limitMs);
        const std::chrono::milliseconds limit(limitMs);
        ClientHarness client(service, TimeoutTable{{limit, limit}, {limit, limit}});
        ContentService::Fault fault;
        fault.path = "/api/sub/profile";
        // 200 bytes, one every 50 ms: the whole body would take 10 s.
        fault.body = "{\"status\":\"success\",\"data\":\"" + QByteArray(200 - 30, 'x') + "\"}";
        QCOMPARE(fault.body->size(), 200);
        fault.trickleMs = 50;
        QVERIFY(service.setFault(fault));
        QElapsedTimer clock;
        clock.start();
        const ApiReply reply = QCoro::waitFor(client.api->post("sub/profile", std::nullopt, CallKind(kind)));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(reply.outcome, ApiReply::Outcome::Timeout);
        QVERIFY2(elapsed >= limitMs && elapsed < limitMs + 3000, qPrintable(QString::number(elapsed)));
    }

    // An answer over the cap is a failed call, whether its length is announced or not,
    // and the rest of it is not waited for.
    void oversizedAnswerFails_data()
    {
        QTest::addColumn<ContentService::Fault>("fault");
        const QByteArray kilobyte(1024, 'x');
        const int overCap = int(ApiClient::kMaxAnswerBytes / 1024) + 1;
        ContentService::Fault announced;
        announced.path = "/api/sub/setting/all";
        announced.body = kilobyte;
        announced.bodyRepeat = overCap;
        QTest::newRow("announced, sent at once") << announced;
        ContentService::Fault trickled = announced;
        trickled.trickleMs = 1000; // the whole body would take a year
        QTest::newRow("announced, trickled") << trickled;
        ContentService::Fault endless;
        endless.path = "/api/sub/setting/all";
        endless.endless = true; // no length, never ends
        QTest::newRow("no length, endless") << endless;
    }
    void oversizedAnswerFails()
    {
        QFETCH(ContentService::Fault, fault);
        QVERIFY(service.setFault(fault));
        ClientHarness client(service);
        std::optional<ApiReply> reply;
        const QCoro::Task<> call = into(client.api->get("sub/setting/all"), &reply);
        QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 60000);
        QCOMPARE(reply->outcome, ApiReply::Outcome::TooLarge);
        QVERIFY(!reply->answered());
        QCOMPARE(reply->httpStatus, 200);
    }

    // A long-lived client holds no more after hundreds of calls than after its first few:
    // the stand-in service, like many, ends a kept connection after a few requests, and each
    // new connection's session tickets stayed with the kept connection's TLS context.
    void manyCallsKeepTheHeapBounded()
    {
        auto client = signedInClient(service);
        const auto calls = [&](int count) {
            for (int i = 0; i < count; ++i)
                QVERIFY(QCoro::waitFor(client->api->get("sub/setting/all")).isSuccess());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        calls(2 * ApiClient::kCallsPerConnections); // the first connections' and the toolkit's one-time costs
        const qint64 before = heapInUse();
        calls(6 * ApiClient::kCallsPerConnections);
        const qint64 grown = heapInUse() - before;
        QVERIFY2(grown < 256 * 1024,
                 qPrintable(QStringLiteral("%1 KB more after %2 calls")
                                .arg(grown / 1024)
                                .arg(6 * ApiClient::kCallsPerConnections)));
    }

    // A call in flight when its client goes away ends as a failure there and then, so that
    // what awaits it finishes rather than staying suspended (and leaked) for good; a call
    // made while it ends fails at once without asking the service.
    void pendingCallsEndWithTheClient()
    {
        service.setFault({"/api/sub/setting/all", 5000, 0, std::nullopt, false});
        auto client = std::make_unique<ClientHarness>(service);
        ApiClient *api = client->api.get();
        std::optional<ApiReply> pending;
        std::optional<ApiReply> askedWhileEnding;
        auto callAfter
            = [api, &askedWhileEnding](QCoro::Task<ApiReply> call, std::optional<ApiReply> *out) -> QCoro::Task<> {
            *out = co_await std::move(call);
            askedWhileEnding = co_await api->get("sub/profile");
        };
        const QCoro::Task<> call = callAfter(client->api->get("sub/setting/all"), &pending);
        QTRY_COMPARE(service.requests().size(), 1);
        client->api.reset();
        QVERIFY(pending.has_value());
        QCOMPARE(pending->outcome, ApiReply::Outcome::NetworkError);
        QVERIFY(!pending->hasResponse());
        QVERIFY(askedWhileEnding.has_value());
        QCOMPARE(askedWhileEnding->outcome, ApiReply::Outcome::NetworkError);
        QTest::qWait(100);
        QCOMPARE(service.requests().size(), 1);
    }

    // A large answer still being decoded when the client goes away ends there and then too.
    void callBeingDecodedEndsWithTheClient()
    {
        QByteArray big = "{\"status\":\"success\",\"data\":[";
        while (big.size() < 8 * 1024 * 1024)
            big += "{\"id\":1,\"name\":\"a record\"},";
        big += "{}]}";
        service.setFault({"/api/sub/setting/all", 0, 200, big, false});
        auto client = std::make_unique<ClientHarness>(service);
        // The call's wait for its decoding worker joins the client when the whole answer is
        // in; the client is taken away at the next turn of the event loop, ahead of the
        // decode's end.
        struct TakeAwayOnDecode : QObject {
            std::unique_ptr<ClientHarness> *client;
            bool eventFilter(QObject *, QEvent *event) override
            {
                const auto *added = static_cast<QChildEvent *>(event);
                const auto takeAwayNow = [this] { (*client)->api.reset(); };
                if (event->type() == QEvent::ChildAdded && added->child()->objectName() == QLatin1String("decoding"))
                    QMetaObject::invokeMethod(this, takeAwayNow, Qt::QueuedConnection);
                return false;
            }
        } takeAway;
        takeAway.client = &client;
        client->api->installEventFilter(&takeAway);
        std::optional<ApiReply> reply;
        const QCoro::Task<> call = into(client->api->get("sub/setting/all"), &reply);
        QTRY_VERIFY_WITH_TIMEOUT(!client->api, 30000);
        QVERIFY(reply.has_value());
        QCOMPARE(reply->outcome, ApiReply::Outcome::NetworkError);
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

    // A host that takes the connection and then says nothing (a stalled TLS handshake): the
    // connect time-out of the kinds that have one ends the call as "timeout".
    void stalledHandshakeTimesOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("session") << int(CallKind::Session);
        QTest::newRow("profile") << int(CallKind::Profile);
    }
    void stalledHandshakeTimesOut()
    {
        QFETCH(int, kind);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> held; // accepted, never answered
        connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (QTcpSocket *socket = silent.nextPendingConnection())
                held << socket;
        });
        ClientHarness client(QUrl(QString("https://127.0.0.1:%1/api/").arg(silent.serverPort())),
                             service.caCertificates(), shortTimeouts());
        QElapsedTimer clock;
        clock.start();
        const ApiReply reply = QCoro::waitFor(client.api->get("user/check-auth", CallKind(kind)));
        QCOMPARE(reply.outcome, ApiReply::Outcome::Timeout);
        QVERIFY(!held.isEmpty()); // the connection was made: the handshake is what stalled
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }

    // A call of a kind without time-outs of its own still ends when nothing comes for the
    // silence time-out (a dead connection), but not while bytes keep coming, however slowly.
    void silenceEndsACallWithoutTimeouts_data()
    {
        QTest::addColumn<ContentService::Fault>("fault");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("no answer") << ContentService::Fault{.delayMs = 10'000} << true;
        // 40 bytes, one every 100 ms: 4 s in all, never 1 s without a byte.
        QTest::newRow("trickled answer") << ContentService::Fault{.status = 200,
                                                                  .body = R"({"status":"success","data":"xxxxxxxxx"})",
                                                                  .trickleMs = 100}
                                         << false;
    }
    void silenceEndsACallWithoutTimeouts()
    {
        QFETCH(ContentService::Fault, fault);
        QFETCH(bool, timesOut);
        TimeoutTable table = shortTimeouts();
        table.silence = std::chrono::milliseconds(1000);
        ClientHarness client(service, table);
        fault.path = "/api/sub/setting/all";
        QVERIFY(service.setFault(fault));
        QElapsedTimer clock;
        clock.start();
        const ApiReply reply = QCoro::waitFor(client.api->get("sub/setting/all", CallKind::Unbounded));
        if (timesOut) {
            QCOMPARE(reply.outcome, ApiReply::Outcome::Timeout);
            QCOMPARE(reply.errorText, QString("No data for 1 s"));
            QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        } else {
            QCOMPARE(reply.outcome, ApiReply::Outcome::Answered);
            QVERIFY2(clock.elapsed() >= 3000, qPrintable(QString::number(clock.elapsed())));
        }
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
