// The stand-in content service's own promises that the other tests lean on: the request
// log, faults, tokens, the device limit, paging, reset, the media folder and shutdown.
#include "ServiceTest.h"
#include "ContentService.h"
#include "DemoAccounts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What is kept of an answer once its QNetworkReply is gone. The status stays 0 when no HTTP status
// arrived. A body that is not a JSON object gives an empty object from json(), so a missing field
// reads as an empty text or 0 and the comparison fails in the test, not in the parsing.
struct Reply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

} // namespace

// The tests drive the service from two sides: its own methods set up faults, chaos and accounts,
// while plain HTTP requests show what a client would get. begin() starts a request, finish() waits
// for it and send() does both; tests that must act while a request is under way use the first two
// apart. The network manager is shared by the tests, so its connections may outlive a single one.
class TestContentService : public ServiceTest
{
    Q_OBJECT
    QNetworkAccessManager network;

    // Returns at once with the request under way; the caller owns the reply and passes it to
    // finish() or deletes it.
    QNetworkReply *begin(const QByteArray &method, const QString &path, const QByteArray &body = {},
                         const QString &token = {}, const QByteArray &referer = {})
    {
        QNetworkRequest request = service.request(path);
        // Null, not empty, decides here: the default body and QByteArray() are null and go out
        // without a content type, while an empty but non-null body would still be announced as
        // JSON.
        if (!body.isNull())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        if (!referer.isEmpty())
            request.setRawHeader("Referer", referer);
        return network.sendCustomRequest(request, method, body);
    }
    // Takes ownership of the reply and turns it into a Reply, running the event loop for up to 15
    // seconds. A timeout is reported as TimeoutError with status 0, so the caller's comparison
    // fails instead of the test hanging.
    static Reply finish(QNetworkReply *started)
    {
        std::unique_ptr<QNetworkReply> reply(started);
        // A reply released after other waiting may be done already. Its finished signal would not
        // come again, and the wait would run its full 15 seconds into a false timeout.
        if (!reply->isFinished()) {
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            if (!finished.wait(15000))
                return {QNetworkReply::TimeoutError, 0, {}};
        }
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }
    Reply send(const QByteArray &method, const QString &path, const QByteArray &body = {}, const QString &token = {},
               const QByteArray &referer = {})
    {
        return finish(begin(method, path, body, token, referer));
    }
    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

    // Sends the path byte for byte, which QNetworkAccessManager would not do, and returns the
    // whole answer with status line and headers. If the TLS handshake fails it returns the error
    // text, which no check for an HTTP status line can take for an answer.
    static QByteArray rawGet(const ContentService &target, const QByteArray &path)
    {
        QSslSocket socket;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The target's own CA is added for this socket alone; the process-wide default
        // configuration stays as it was.
        tls.addCaCertificates(target.caCertificates());
        socket.setSslConfiguration(tls);
        socket.connectToHostEncrypted("127.0.0.1", target.baseUrl().port(), QIODevice::ReadWrite);
        if (!socket.waitForEncrypted(5000))
            return socket.errorString().toUtf8();
        // "Connection: close" is what ends the loop below: when the server hangs up,
        // waitForReadyRead() returns false. On a kept-alive connection the last wait would last
        // its full five seconds.
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(5000))
            answer += socket.readAll();
        // Picks up what may still be buffered when the last wait returned false.
        return answer + socket.readAll();
    }

    // Signs in anew at each call. A token cannot be kept from one test to the next, because init()
    // resets the service and with it the sessions.
    QString premiumToken() { return service.login(DemoAccounts::premiumEmail, DemoAccounts::premiumPassword); }
    // Returns the paging object inside the envelope: "total", "current_page", "last_page" and the
    // records in an inner "data". The account is fixed, so the token has to be the premium one; a
    // refused request gives an empty object, whose total reads as 0.
    QJsonObject favouritePage(const QString &token, int page)
    {
        const Reply reply = send("POST", QString("/api/sub/favourite/get?page=%1").arg(page),
                                 json({{"user_email", DemoAccounts::premiumEmail}, {"content_type", "movie"}}), token);
        return reply.json().value("data").toObject();
    }

private slots:
    void initTestCase()
    {
        // The base class's set-up goes first, as the checks below read the service's address.
        ServiceTest::initTestCase();
        QVERIFY(service.baseUrl().toString().startsWith("https://127.0.0.1:"));
        QVERIFY(service.baseUrl().toString().endsWith("/api/"));
    }
    // Runs before each test function and each data row, so every one starts from the fixtures,
    // such as the premium account's two favourites, whatever the one before it changed.
    void init() { QVERIFY(service.reset()); }

    void requestLogHoldsWhatWasSent()
    {
        const QString token = premiumToken();
        QVERIFY(service.clearRequests());
        const QByteArray body = R"({"user_email":"premium@kolmira.test","content_type":"serie"})";
        QCOMPARE(send("POST", "/api/sub/favourite/get?page=2", body, token).status, 200);
        QVERIFY(service.reset()); // admin calls are not logged, and reset clears the log

        // The same request again, now refused because the reset dropped the token. It must still
        // be logged: the log holds what was sent, not what was accepted.
        QCOMPARE(send("POST", "/api/sub/favourite/get?page=2", body, token).status, 401);
        const QJsonArray log = service.requests();
        // One entry, the refused request. Two would mean the earlier one survived the reset, or
        // that an admin call was logged.
        QCOMPARE(log.size(), 1);
        const QJsonObject entry = log.first().toObject();
        QCOMPARE(entry.value("method").toString(), QString("POST"));
        QCOMPARE(entry.value("path").toString(), QString("/api/sub/favourite/get?page=2"));
        QCOMPARE(entry.value("body").toString(), QString::fromUtf8(body));
        // Header names are logged in lower case, whatever case the client used, so tests look them
        // up that way.
        const QJsonObject headers = entry.value("headers").toObject();
        QCOMPARE(headers.value("authorization").toString(), "Bearer " + token);
        QCOMPARE(headers.value("content-type").toString(), QString("application/json"));
        // The log holds the request's headers only, not the server's own variables beside them.
        QVERIFY(!headers.contains("REMOTE_ADDR"));

        QVERIFY(service.clearRequests());
        QVERIFY(service.requests().isEmpty());
    }

    // A fault that replaces the answer keeps the endpoint from running at all.
    void replacedAnswerSkipsTheEndpoint()
    {
        const QString token = premiumToken();
        // The members in order are the path, the delay in milliseconds, the status, the body and
        // whether to close the connection mid-answer.
        QVERIFY(service.setFault({"/api/sub/favourite/add", 0, 500, QByteArray(R"({"status":"error"})"), false}));
        const QJsonObject favourite{{"content_name", "X"},
                                    {"content_poster", "p"},
                                    {"content_id", 77},
                                    {"content_type", "movie"},
                                    {"rating", 5},
                                    {"year", "2000"},
                                    {"user_email", DemoAccounts::premiumEmail}};
        const Reply reply = send("POST", "/api/sub/favourite/add", json(favourite), token);
        QCOMPARE(reply.status, 500);
        QCOMPARE(reply.body, QByteArray(R"({"status":"error"})"));
        // The fixtures hold two favourites; a third here would mean that the endpoint ran behind
        // the replaced answer.
        QCOMPARE(favouritePage(token, 1).value("total").toInt(), 2);

        QVERIFY(service.clearFaults());
        // The same body is now accepted, which proves that the fault, and not a bad field, kept
        // the total at two before.
        QCOMPARE(send("POST", "/api/sub/favourite/add", json(favourite), token).json().value("status").toString(),
                 QString("success"));
        QCOMPARE(favouritePage(token, 1).value("total").toInt(), 3);
    }

    void closedMidAnswer()
    {
        // With a body given and the status left at 0, the answer goes out as a 200. The close
        // comes after the status line, so the client sees both a good status and a broken
        // connection.
        QVERIFY(service.setFault(
            {"/api/sub/setting/all", 0, 0, QByteArray(R"({"status":"success","data":[1,2,3]})"), true}));
        const Reply reply = send("GET", "/api/sub/setting/all");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.error, QNetworkReply::RemoteHostClosedError);
    }

    void repeatedBody()
    {
        ContentService::Fault fault{"/api/sub/setting/all", 0, 200, QByteArray("0123456789"), false};
        // 10 bytes repeated 500,000 times make the 5,000,000 checked below, without sending a body
        // of that size to the admin endpoint. The end is checked too, so that the last copy is
        // known to be whole.
        fault.bodyRepeat = 500'000;
        QVERIFY(service.setFault(fault));
        const Reply reply = send("GET", "/api/sub/setting/all");
        QCOMPARE(reply.error, QNetworkReply::NoError);
        QCOMPARE(reply.body.size(), 5'000'000);
        QVERIFY(reply.body.endsWith("0123456789"));
    }

    // Headers go with the real answer as with a replaced one; a binary body arrives intact.
    void headersAndBinaryBodies()
    {
        // With only the path set, nothing replaces the answer: the endpoint runs and gives its own
        // 401, as no token is sent, and the fault merely adds the header.
        ContentService::Fault cookie{"/api/sub/setting/all"};
        cookie.headers = {{"Set-Cookie", "session=abc; Path=/"}};
        QVERIFY(service.setFault(cookie));
        QNetworkRequest request = service.request("/api/sub/setting/all");
        // The reply is used directly because Reply keeps no headers.
        std::unique_ptr<QNetworkReply> real(network.get(request));
        QSignalSpy realDone(real.get(), &QNetworkReply::finished);
        QVERIFY(realDone.wait(15000));
        QCOMPARE(real->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        QCOMPARE(real->rawHeader("Set-Cookie"), QByteArray("session=abc; Path=/"));

        ContentService::Fault redirect{"/api/sub/movie/get", 0, 302};
        redirect.headers = {{"Location", "https://example.invalid/elsewhere"}};
        QVERIFY(service.setFault(redirect));
        request = service.request("/api/sub/movie/get");
        // Qt 6 follows redirects by default; it would go on to the other host and the 302 itself
        // would never be seen.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> moved(network.get(request));
        QSignalSpy movedDone(moved.get(), &QNetworkReply::finished);
        QVERIFY(movedDone.wait(15000));
        QCOMPARE(moved->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
        QCOMPARE(moved->rawHeader("Location"), QByteArray("https://example.invalid/elsewhere"));

        // The length is given because the bytes include a zero: read as a C string, the array
        // would end after 8 of its 11 bytes and the part most likely to be damaged would go
        // untested.
        const QByteArray picture("\x89PNG\r\n\x1a\n\x00\xff\xfe", 11);
        ContentService::Fault binary{"/api/images/poster/1.svg", 0, 200, picture};
        binary.contentType = "image/png";
        QVERIFY(service.setFault(binary));
        const Reply reply = send("GET", "/api/images/poster/1.svg");
        QCOMPARE(reply.body, picture);
    }

    // A trickled body takes its time and arrives whole; an endless one goes on past any size
    // until the client lets go, and clearing the faults ends both.
    void trickledAndEndlessBodies()
    {
        ContentService::Fault trickle{"/api/sub/setting/all", 0, 200, QByteArray("0123456789")};
        trickle.trickleMs = 50;
        QVERIFY(service.setFault(trickle));
        QElapsedTimer clock;
        clock.start();
        Reply reply = send("GET", "/api/sub/setting/all");
        QCOMPARE(reply.body, QByteArray("0123456789"));
        // Ten bytes have nine pauses between them, and 9 × 50 ms is 450 ms. There is no upper
        // bound, as a busy machine may take longer.
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));

        ContentService::Fault endless{"/api/sub/setting/all", 0, 200};
        endless.endless = true;
        QVERIFY(service.setFault(endless));
        // begin() and not send(), which would wait for an end that does not come until the faults
        // are cleared.
        QNetworkReply *flowing = begin("GET", "/api/sub/setting/all");
        qint64 received = 0;
        // Reading as the data arrives keeps it from piling up in the reply. The reply is also the
        // connection's context, so the lambda goes with it.
        connect(flowing, &QNetworkReply::readyRead, flowing, [&] { received += flowing->readAll().size(); });
        QTRY_VERIFY_WITH_TIMEOUT(received > 8 * 1024 * 1024, 15000);
        QVERIFY(!flowing->isFinished());
        // Clearing the faults is the only thing that ends this body; the client has not let go, as
        // the line above checks.
        QVERIFY(service.clearFaults());
        QTRY_VERIFY_WITH_TIMEOUT(flowing->isFinished(), 10000);
        delete flowing;
    }

    // A request held back by a delay leaves the others alone, and clearing the faults lets it go.
    void delayedRequestHoldsNoOther()
    {
        // A 20-second delay with status 0 and no body: the request is held back, then gets the
        // endpoint's real answer.
        QVERIFY(service.setFault({"/api/sub/setting/all", 20'000, 0, std::nullopt, false}));
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *held = begin("GET", "/api/sub/setting/all");
        // Runs the event loop, without which the request would not even be sent, and gives an
        // undelayed answer ample time to arrive.
        QTest::qWait(300);
        QVERIFY(!held->isFinished());
        // The sign-in is a second request made during the hold. A service that took requests one
        // at a time would answer it only after some 20 seconds, far past the limit below.
        QVERIFY(!premiumToken().isEmpty());
        QVERIFY(clock.elapsed() < 5000);

        QVERIFY(service.clearFaults());
        const Reply reply = finish(held);
        QCOMPARE(reply.status, 401); // the real answer: no token was sent
        // The clock has run since the held request was sent, so an end within 5 seconds can only
        // come from the clearing, not from the delay running out.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // The rows are raw JSON sent to the admin endpoints, since setFault() and startChaos() could
    // not produce most of these mistakes. Refusing them matters: a misspelt member that was
    // silently ignored would leave a test passing with no fault in place.
    void badFaultsAreRefused_data()
    {
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QByteArray>("fault");
        const QString one = QStringLiteral("/admin/fault");
        QTest::newRow("misspelt member") << one << QByteArray(R"({"path":"/api/login","delayMs":5})");
        QTest::newRow("relative path") << one << QByteArray(R"({"path":"api/login"})");
        QTest::newRow("status as text") << one << QByteArray(R"({"path":"/api/login","status":"500"})");
        QTest::newRow("not JSON") << one << QByteArray("path=/api/login");
        QTest::newRow("two ways to end a body")
            << one << QByteArray(R"({"path":"/api/login","close":true,"endless":true})");
        QTest::newRow("header value not text")
            << one << QByteArray(R"({"path":"/api/login","headers":{"Location":1}})");
        QTest::newRow("bad base64") << one << QByteArray(R"({"path":"/api/login","body_base64":"%%%"})");
        const QString chaos = QStringLiteral("/admin/chaos");
        QTest::newRow("chaos without seed") << chaos << QByteArray(R"({"share":0.5})");
        // A share of 1 is the highest accepted, as the full-share test uses it; likewise a longest
        // delay of 100 ms is accepted there and 5 ms is refused here.
        QTest::newRow("chaos share over 1") << chaos << QByteArray(R"({"seed":1,"share":2})");
        QTest::newRow("chaos delay too short") << chaos << QByteArray(R"({"seed":1,"share":0.5,"max_delay_ms":5})");
    }
    void badFaultsAreRefused()
    {
        QFETCH(QString, admin);
        QFETCH(QByteArray, fault);
        QCOMPARE(send("POST", admin, fault).status, 400);
    }

    // One seed, one sequence of faults: a chaos run that failed can be run again as it was.
    void chaosRepeatsItsDrawsAndCountsThem()
    {
        const QString token = service.login(DemoAccounts::premiumEmail, DemoAccounts::premiumPassword);
        const QString path = QStringLiteral("/api/sub/movie/genre/get");
        // Taken before chaos starts, as the measure for the answer after it has stopped.
        const Reply plain = send("GET", path, {}, token);
        // Restarts chaos with the seed and records 16 answers. It returns an empty list if chaos
        // does not start, which is why the size is checked first: two empty lists would compare
        // equal.
        auto run = [&](unsigned seed) {
            QStringList answers;
            if (!service.startChaos(seed, 0.5, 100))
                return answers;
            for (int i = 0; i < 16; ++i) {
                const Reply reply = send("GET", path, {}, token);
                // Status, error and body hash stand for an answer. qHash() gives equal values for
                // equal bodies within one process, which is all this comparison needs. A delay
                // leaves no trace here, as the answer is the real one.
                answers << QStringLiteral("%1 %2 %3").arg(reply.status).arg(reply.error).arg(qHash(reply.body));
            }
            return answers;
        };
        const QStringList first = run(11);
        QCOMPARE(first.size(), 16);
        QCOMPARE(run(11), first);
        QVERIFY(run(12) != first);

        const QJsonObject report = service.chaosReport();
        // The report covers the latest run alone: three runs sent 48 requests, yet it counts 16.
        // Its keys leave out the "/api/" of the path.
        QCOMPARE(report["seed"].toInt(), 12);
        QCOMPARE(report["requests"].toObject()["sub/movie/genre/get"].toInt(), 16);
        int faulted = 0;
        for (const QJsonValue count : report["faults"].toObject())
            faulted += count.toInt();
        // Half of 16 draws is 8; 3 to 13 are accepted, which shows that the share is neither
        // ignored nor applied to every request.
        QVERIFY2(faulted > 2 && faulted < 14, qPrintable(QJsonDocument(report).toJson()));

        // Off again: the real answer, and nothing more is counted.
        QVERIFY(service.stopChaos());
        QCOMPARE(send("GET", path, {}, token).body, plain.body);
        // One more request has gone out since the stop, so a count still at 16 shows that it was
        // not counted and that the report outlives the run.
        QCOMPARE(service.chaosReport()["requests"].toObject()["sub/movie/genre/get"].toInt(), 16);
        QVERIFY(!service.chaosReport()["on"].toBool());
    }

    // Every draw when the share is 1: each answer differs from the real one.
    void chaosBendsEveryAnswerAtFullShare()
    {
        const QString token = service.login(DemoAccounts::premiumEmail, DemoAccounts::premiumPassword);
        const Reply plain = send("GET", QStringLiteral("/api/sub/movie/get"), {}, token);
        QVERIFY(service.startChaos(3, 1.0, 100));
        int unchanged = 0;
        int huge = 0;
        for (int i = 0; i < 40; ++i) {
            const Reply reply = send("GET", QStringLiteral("/api/sub/movie/get"), {}, token);
            // The comparison adds 1 when the body is the real one.
            unchanged += reply.body == plain.body;
            // A catalogue page of 5 MB is one of many records, not one of padding.
            if (reply.body.size() > 5'000'000 && ++huge)
                QVERIFY(QJsonDocument::fromJson(reply.body)["data"].toObject()["data"].toArray().size() > 5000);
        }
        const QJsonObject faults = service.chaosReport()["faults"].toObject();
        // All seven kinds have to turn up within the 40 draws. That holds for a given seed, so
        // another seed or fewer requests may leave one out.
        for (const char *kind : {"delay", "401", "500", "not json", "wrong types", "cut off", "5 MB"})
            QVERIFY2(faults[kind].toInt() > 0, kind);
        // Only a delay keeps the real answer.
        QCOMPARE(unchanged, faults["delay"].toInt());
        // The bodies the client saw agree with the service's own count, so the report can be
        // relied on when a chaos run is examined.
        QCOMPARE(huge, faults["5 MB"].toInt());
    }

    void tokens()
    {
        Reply reply = send("GET", "/api/sub/setting/all");
        QCOMPARE(reply.status, 401);
        QCOMPARE(reply.json().value("status").toString(), QString("error"));
        // The session check refuses in the envelope, so that clients sign in again.
        reply = send("GET", "/api/user/check-auth", {}, "not-a-token");
        // The HTTP status alone does not tell a client that its session is gone here; it has to
        // read the envelope. Other endpoints answer 401, as above.
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json().value("status").toString(), QString("error"));

        QVERIFY(service.login(DemoAccounts::premiumEmail, "wrong").isEmpty());
        const QString token = premiumToken();
        QVERIFY(!token.isEmpty());
        QCOMPARE(send("GET", "/api/user/check-auth", {}, token).json().value("status").toString(), QString("success"));
        QCOMPARE(send("GET", "/api/sub/setting/all", {}, token).status, 200);

        // An empty POST, as a logout sends it, ends the session.
        reply = send("POST", "/api/sub/logout", QByteArray(), token);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json().value("status").toString(), QString("success"));
        QCOMPARE(send("GET", "/api/sub/setting/all", {}, token).status, 401);
    }

    void deviceLimit()
    {
        // Registers a device and returns the status word of the envelope, as the limit shows
        // there.
        auto addDevice = [&](const QString &token, const char *email, const QString &id) {
            return send("POST", "/api/sub/device/add",
                        json({{"user_email", email}, {"device_id", id}, {"device_name", "box " + id}}), token)
                .json()
                .value("status")
                .toString();
        };
        const QString limited = service.login(DemoAccounts::limitedEmail, DemoAccounts::limitedPassword);
        // The limited account already has its two devices in the fixtures, so a new one is
        // refused, and the count below shows that nothing was added.
        QCOMPARE(addDevice(limited, DemoAccounts::limitedEmail, "new-machine"), QString("error"));
        const QJsonArray devices
            = send("POST", "/api/sub/device/get", json({{"user_email", DemoAccounts::limitedEmail}}), limited)
                  .json()
                  .value("data")
                  .toArray();
        QCOMPARE(devices.size(), 2);
        // A machine already registered signs in again.
        QCOMPARE(addDevice(limited, DemoAccounts::limitedEmail, devices[0].toObject().value("device_id").toString()),
                 QString("success"));

        const QString premium = premiumToken();
        // Two more devices fit this account and the third does not. Deleting "a" then frees one
        // place, and the same "c" that was refused is accepted.
        QCOMPARE(addDevice(premium, DemoAccounts::premiumEmail, "a"), QString("success"));
        QCOMPARE(addDevice(premium, DemoAccounts::premiumEmail, "b"), QString("success"));
        QCOMPARE(addDevice(premium, DemoAccounts::premiumEmail, "c"), QString("error"));
        QCOMPARE(addDevice(premium, DemoAccounts::limitedEmail, "c"), QString("error")); // not the caller's account
        QCOMPARE(send("POST", "/api/sub/device/delete",
                      json({{"device_id", "a"}, {"user_email", DemoAccounts::premiumEmail}}), premium)
                     .json()
                     .value("status")
                     .toString(),
                 QString("success"));
        QCOMPARE(addDevice(premium, DemoAccounts::premiumEmail, "c"), QString("success"));
    }

    // The 15 added films and the 2 from the fixtures make 17, and a page holds 15: page 1 is full
    // and page 2 has the other 2.
    void favouritesArePagedAndResetRestoresFixtures()
    {
        const QString token = premiumToken();
        for (int i = 0; i < 15; ++i) {
            // The year is a number here and a text in the replaced-answer test; the endpoint
            // accepts both.
            const QJsonObject favourite{{"content_name", QString("Film %1").arg(i)},
                                        {"content_poster", "p"},
                                        {"content_id", 100 + i},
                                        {"content_type", "movie"},
                                        {"rating", 6.5},
                                        {"year", 2000 + i},
                                        {"user_email", DemoAccounts::premiumEmail}};
            QCOMPARE(send("POST", "/api/sub/favourite/add", json(favourite), token).status, 200);
        }
        const QJsonObject first = favouritePage(token, 1);
        QCOMPARE(first.value("current_page").toInt(), 1);
        QCOMPARE(first.value("last_page").toInt(), 2);
        QCOMPARE(first.value("data").toArray().size(), 15);
        const QJsonArray second = favouritePage(token, 2).value("data").toArray();
        QCOMPARE(second.size(), 2);
        // The films have the ids 100 to 114 in the order they were added, so 114 at the very end,
        // with a rising "id" beside it, shows that the newest come last and no record is lost
        // between pages.
        QCOMPARE(second.last().toObject().value("content_id").toInt(), 114);
        QVERIFY(second.last().toObject().value("id").toInt() > second.first().toObject().value("id").toInt());

        QVERIFY(service.reset());
        QCOMPARE(send("GET", "/api/sub/setting/all", {}, token).status, 401); // tokens are state too
        // A new sign-in is needed, as the old token would give an empty page and a total of 0.
        QCOMPARE(favouritePage(premiumToken(), 1).value("total").toInt(), 2);
    }

    void mediaFolder()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("media/protected"));
        // Succeeds only when the whole content was written; the file is closed as the lambda
        // returns, before the service reads it.
        auto write = [&](const QString &name, const QByteArray &content) {
            QFile file(root.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
        };
        QVERIFY(write("media/clip.txt", "clip"));
        QVERIFY(write("media/protected/live.m3u8", "#EXTM3U\n"));
        // Lies beside the media folder, one level up, so any path that climbs out reaches it; its
        // text is what must not appear in an answer.
        QVERIFY(write("outside.txt", "secret"));

        ContentService withMedia;
        // Set before start(), on a service of its own, so the shared one keeps running without
        // this folder.
        withMedia.setMediaDir(root.filePath("media"));
        QString error;
        QVERIFY2(withMedia.start(&error), qPrintable(error));
        // send() speaks to the shared service, so requests to this one are built from its own
        // address.
        auto get = [&](const QString &path, const QByteArray &referer = {}) {
            QNetworkRequest request = withMedia.request(path);
            if (!referer.isEmpty())
                request.setRawHeader("Referer", referer);
            return finish(network.get(request));
        };
        QCOMPARE(get("/media/clip.txt").body, QByteArray("clip"));
        // The protected folder is refused without a Referer and served with the stream site's; the
        // unprotected clip needs none.
        QCOMPARE(get("/media/protected/live.m3u8").status, 403);
        QCOMPARE(get("/media/protected/live.m3u8", "https://stream.kolmira.test/").body, QByteArray("#EXTM3U\n"));
        // Qt removes dot segments from its URLs, so the climbing paths go out over a bare socket.
        for (const char *escape :
             {"/media/../outside.txt", "/media/%2e%2e/outside.txt", "/media/protected/../../outside.txt"}) {
            const QByteArray answer = rawGet(withMedia, escape);
            // Any 4xx will do. The answer is printed on failure, which also shows the TLS error
            // text if rawGet() never got through.
            QVERIFY2(answer.startsWith("HTTP/1.1 4"), answer.constData());
            QVERIFY(!answer.contains("secret"));
        }
    }

    // Tests end by stopping the process; it must not linger on an open connection.
    void stopsPromptly()
    {
        auto other = std::make_unique<ContentService>();
        QVERIFY(other->start());
        // The session check answers 200 even without a token, so no sign-in is needed to get a
        // connection open.
        QNetworkRequest request = other->request("/api/user/check-auth");
        QCOMPARE(finish(network.get(request)).status, 200); // leaves a kept-alive connection open
        QElapsedTimer clock;
        clock.start();
        // This is the pointer's reset(), which destroys the service, and not the service's own
        // reset(). The network manager still holds its end of the connection, so the service must
        // stop without waiting for the client to close it.
        other.reset();
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }
};

// Gives the tests a QCoreApplication, whose event loop the network needs, and no display. The moc
// output is included below because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestContentService)
#include "tst_content_service.moc"
