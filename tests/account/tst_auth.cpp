// Sign-in, session check, logout, premium flag and ad settings against the real service,
// faults included. Each case checks the result word, what the Secure store holds after it
// and, where it matters, which requests went out.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "account/Auth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>
#include <QTest>

using Snapshot = QMap<QString, std::optional<QString>>;
// Lets the "ads" column of adSettings_data pass through QTest's table, which stores its cells as
// QVariant.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// A fixed identity for the Auth objects under test, so that the login test can spell out the exact
// device_name text whatever machine runs it.
const DeviceIdentity kIdentity{"machine-0042", "Debian GNU/Linux 12 (bookworm)", "livingroom-pc"};

// What the service should do wrong on one path; setFault() adds the path. The tables fill it by
// position, so the order of the members matters and a new one belongs at the end. A default
// Fault{} stands for "no fault" in the session and logout tables, whose tests then leave the
// service alone.
struct Fault {
    // The stalled rows use 2500 and run with shortTimeouts(), whose limits they are expected to
    // outlast.
    int delayMs = 0;
    int status = 0;
    std::optional<QByteArray> body;
    bool close = false;
    // For example, a body of 1024 bytes with repeat 5 * 1024 makes 5,242,880 bytes, while only 1
    // KB is handed to the service.
    int repeat = 1;    // the body is sent this many times over (a large answer without a large upload)
    int trickleMs = 0; // the body sent one byte at a time, this many ms apart
};
} // namespace
// The macro specialises a template of Qt's and so has to stand at global scope, after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(Fault)

class TestAuth : public ServiceTest
{
    Q_OBJECT
    QStringList requestedPaths() { return service.requestedPaths(); }
    QJsonObject requestBody(const QString &path) { return service.requestBody(path); }
    // Takes the path as requestedPaths() reports it and adds the "/api/" prefix the service's
    // faults are keyed by. A failing QVERIFY in a helper returns from the helper only: the calling
    // test is marked as failed but runs on.
    void setFault(const QString &path, const Fault &fault)
    {
        ContentService::Fault serviceFault{"/api/" + path, fault.delayMs, fault.status,
                                           fault.body,     fault.close,   fault.repeat};
        serviceFault.trickleMs = fault.trickleMs;
        QVERIFY(service.setFault(serviceFault));
    }
    // A signed-in session without going through the login flow.
    void signIn(ClientHarness &client, const char *email = DemoAccounts::premiumEmail,
                const char *password = DemoAccounts::premiumPassword)
    {
        // These are the keys the login flow would leave behind, without isPremium and the ad
        // settings; tests that depend on those seed them themselves.
        client.store->setValue("email", QString(email));
        client.store->setValue("password", QString(password));
        // The token comes from the service itself, so the calls made later in the test are
        // accepted unless a fault is set.
        client.store->setValue("api_token", service.login(email, password));
        client.store->setValue("isLoggedIn", QString("true"));
        client.store->setValue("device_id", kIdentity.machineId);
        // Forgets what the set-up asked of the service, so that requestedPaths() lists only what
        // the operation under test sends.
        service.clearRequests();
    }

    // The fault kinds every operation must survive, applied to one path.
    static void addFaultRows(const char *prefix)
    {
        const QByteArray errorJson = "{\"status\":\"error\",\"message\":\"denied\"}";
        auto row
            = [prefix](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString(prefix) + name)); };
        row("timeout") << Fault{2500, 0, std::nullopt, false};
        row("401 json") << Fault{0, 401, errorJson, false};
        row("500 json") << Fault{0, 500, errorJson, false};
        row("not json") << Fault{0, 200, QByteArray("Service Unavailable"), false};
        // Status 200 followed by half an object: a good status line alone must not count as an
        // answer.
        row("closed mid-body") << Fault{0, 200, QByteArray("{\"status\":\"success\",\"data\":[{"), true};
        // Valid JSON in which each member has an unexpected type: a number for the status, a text
        // for the data and a list for the setting.
        row("wrong types") << Fault{0, 200, QByteArray("{\"status\":1,\"data\":\"x\",\"setting\":[]}"), false};
        // 5 MB of opening brackets, 1024 bytes sent 5 * 1024 times: a large answer that is also
        // nested far too deeply to parse.
        row("5 MB junk") << Fault{0, 200, QByteArray(1024, '['), false, 5 * 1024};
    }

private slots:
    // The two accounts take the same path through the login; only the premium flag stored at the
    // end differs.
    void loginRegistersDeviceThenRefreshesPremiumAndAds_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("premium");
        QTest::newRow("premium") << DemoAccounts::premiumEmail << DemoAccounts::premiumPassword << "1";
        QTest::newRow("free") << DemoAccounts::freeEmail << DemoAccounts::freePassword << "0";
    }
    void loginRegistersDeviceThenRefreshesPremiumAndAds()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, premium);
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        // Created before the login, so that it sees the lines written while the login runs.
        LogCapture log;

        QCOMPARE(QCoro::waitFor(auth.doLogin(email, password)), QString("success"));
        // The whole list is compared, so an extra, missing or reordered request fails the test.
        // The device is registered before the profile and the ad settings are fetched.
        QCOMPARE(requestedPaths(), (QStringList{"login", "sub/device/add", "sub/profile", "sub/setting/all"}));
        const QJsonObject device = requestBody("sub/device/add");
        QCOMPARE(device.value("user_email").toString(), email);
        QCOMPARE(device.value("device_id").toString(), kIdentity.machineId);
        // The text joins the product name, the computer name and the machine id of kIdentity, in
        // that order and with these separators.
        QCOMPARE(device.value("device_name").toString(),
                 QString("Debian GNU/Linux 12 (bookworm) | Brand - livingroom-pc | Device ID - machine-0042"));

        QCOMPARE(client.store->value("email"), email);
        QCOMPARE(client.store->value("password"), password);
        QVERIFY(!client.store->value("api_token").value_or("").isEmpty());
        QCOMPARE(client.store->value("isLoggedIn"), QString("true"));
        QCOMPARE(client.store->value("device_id"), kIdentity.machineId);
        QCOMPARE(client.store->value("isPremium"), premium);
        QVERIFY(client.store->value("homeBanner_image").has_value());
        QVERIFY(log.contains("Device added successfully"));
        QVERIFY(log.contains("Save Premium : " + premium));
    }

    // Compares the whole store before and after, so that any key written by a refused login shows
    // up, not just the session keys. The single request proves that no device registration was
    // tried.
    void refusedLoginStoresNothing()
    {
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        const Snapshot before = client.snapshot();
        QCOMPARE(QCoro::waitFor(auth.doLogin(DemoAccounts::premiumEmail, "wrong")), QString("error"));
        QCOMPARE(client.snapshot(), before);
        QCOMPARE(requestedPaths(), QStringList{"login"});
    }

    // The service refuses a further device: "limit", and the session is undone behind it.
    void deviceLimitEndsInLimitAndLogsOutInTheBackground()
    {
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        LogCapture log;
        // doLogin() gives its word before the clean-up is done. What follows therefore polls with
        // QTRY_VERIFY, which keeps the event loop turning so that the logout can proceed.
        QCOMPARE(QCoro::waitFor(auth.doLogin(DemoAccounts::limitedEmail, DemoAccounts::limitedPassword)),
                 QString("limit"));
        QVERIFY(log.contains("Error adding device: error"));
        QTRY_VERIFY(requestedPaths().contains("sub/logout"));
        QTRY_VERIFY(!client.store->value("api_token").has_value());
        // Checked without waiting: once the token is seen to be gone, the login flag has to be
        // gone as well.
        QVERIFY(!client.store->value("isLoggedIn").has_value());
        // The logout removes the session only; the e-mail and the device id stay in the store.
        QCOMPARE(client.store->value("email"), QString(DemoAccounts::limitedEmail));
        QCOMPARE(client.store->value("device_id"), kIdentity.machineId);
        QVERIFY(requestedPaths().indexOf("sub/device/delete") < requestedPaths().indexOf("sub/logout"));
        // Lets the background logout finish before auth and client, which it works with, leave
        // scope.
        QTRY_VERIFY(!auth.hasBackgroundWork());
    }

    // Runs the same eight faults twice, first on the login call and then on the device
    // registration, and adds one row for an unknown status: 17 rows in all.
    void loginFaults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("sessionStored");
        // Faults of the login call itself: nothing is stored; only a time-out says "timeout".
        const char *login[] = {"timeout", "error", "error", "error", "error", "error", "error", "timeout"};
        const QByteArray errorJson = "{\"status\":\"error\",\"message\":\"denied\"}";
        // The position ties each fault to its entry in login, names and device, so a fault added
        // here needs an entry at the same index in all three. For example, index 5 is "wrong
        // types", which gives "error" on both paths, while index 4, "closed", gives "error" for
        // the login but "limit" for the device.
        const QList<Fault> faults = {{2500, 0, std::nullopt, false},
                                     {0, 401, errorJson, false},
                                     {0, 500, errorJson, false},
                                     {0, 200, QByteArray("<html>"), false},
                                     {0, 200, QByteArray("{\"status\":\"succ"), true},
                                     {0, 200, QByteArray("{\"status\":true,\"api_token\":5}"), false},
                                     {0, 200, QByteArray(1024, ' '), false, 5 * 1024},
                                     // 10 s for the whole answer: the time-out strikes first.
                                     {0, 200, QByteArray(200, ' '), false, 1, 50}};
        const char *names[] = {"timeout", "401", "500", "not json", "closed", "wrong types", "5 MB blank", "trickled"};
        for (int i = 0; i < faults.size(); ++i)
            QTest::newRow(qPrintable(QString("login ") + names[i])) << "login" << faults[i] << login[i] << false;
        // Any failed device registration turns into "limit", a time-out included; an answer
        // whose status is neither word is "error".
        const char *device[] = {"limit", "limit", "limit", "limit", "limit", "error", "limit", "limit"};
        // The session counts as stored in these rows because the login call before the
        // registration succeeded.
        for (int i = 0; i < faults.size(); ++i)
            QTest::newRow(qPrintable(QString("device ") + names[i]))
                << "sub/device/add" << faults[i] << device[i] << true;
        // Here the status is a text but an unknown one; the "wrong types" row covers a status that
        // is no text at all.
        QTest::newRow("device unknown status")
            << "sub/device/add" << Fault{0, 200, QByteArray("{\"status\":\"pending\"}"), false} << "error" << true;
    }
    void loginFaults()
    {
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        QFETCH(QString, word);
        QFETCH(bool, sessionStored);
        ClientHarness client(service, shortTimeouts());
        Auth auth(*client.api, *client.store, kIdentity);
        setFault(path, fault);
        QCOMPARE(QCoro::waitFor(auth.doLogin(DemoAccounts::premiumEmail, DemoAccounts::premiumPassword)), word);
        // The e-mail and the device id are the keys to look at here because the background logout
        // after "limit" leaves them alone. The result does not depend on how far that logout has
        // got, as it would with api_token.
        QCOMPARE(client.store->value("email").has_value(), sessionStored);
        QCOMPARE(client.store->value("device_id").has_value(), sessionStored);
        // A newly made harness gives the snapshot of a store nobody has written to, which is what
        // a failed login call must leave.
        if (!sessionStored)
            QCOMPARE(client.snapshot(), ClientHarness(service).snapshot());
        QTRY_VERIFY(!auth.hasBackgroundWork());
    }

    void loginAnswerWithoutToken()
    {
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        setFault("login", {0, 200, QByteArray("{\"status\":\"success\",\"message\":\"ok\"}"), false});
        // Without a token the device registration is refused: that is the device limit path.
        QCOMPARE(QCoro::waitFor(auth.doLogin(DemoAccounts::premiumEmail, DemoAccounts::premiumPassword)),
                 QString("limit"));
        QVERIFY(!client.store->value("api_token").has_value());
        QTRY_VERIFY(!auth.hasBackgroundWork());
        // Read only after the background work is over: the login flag is still there, unlike in
        // the device-limit test, where the logout removed it.
        QCOMPARE(client.store->value("isLoggedIn"), QString("true"));
    }

    // The words fall into four groups: "success" for an accepted or renewed session, "gologin"
    // when the user has to sign in, "timeout" for a stalled check and "error" for an answer that
    // settles nothing. The paths column tells a renewed session from an accepted one, as both end
    // in "success".
    void sessionCheck_data()
    {
        QTest::addColumn<QStringList>("removed"); // stored values taken away first
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("paths");
        const QStringList check{"user/check-auth"};
        // A renewed session is the check followed by the four requests of a full login.
        const QStringList relogin{"user/check-auth", "login", "sub/device/add", "sub/profile", "sub/setting/all"};
        const QStringList none;
        // A refusal is status 200 with "error" in the body. The "401" row sends the same body with
        // another status and ends in "error", with no attempt to log in again.
        const Fault refused{0, 200, QByteArray("{\"status\":\"error\"}"), false};
        // Without a token there is nothing to check, so no request goes out at all.
        QTest::newRow("no token") << QStringList{"api_token"} << Fault{} << "gologin" << QStringList{};
        QTest::newRow("accepted") << none << Fault{} << "success" << check;
        QTest::newRow("401") << none << Fault{0, 401, QByteArray("{\"status\":\"error\"}"), false} << "error" << check;
        // Only 200 is taken as an answer: the body says "success", yet the result is "error".
        QTest::newRow("201") << none << Fault{0, 201, QByteArray("{\"status\":\"success\"}"), false} << "error"
                             << check;
        QTest::newRow("stalled") << none << Fault{2500, 0, std::nullopt, false} << "timeout" << check;
        QTest::newRow("not json") << none << Fault{0, 200, QByteArray("ok"), false} << "error" << check;
        // Only the check is faulted, so the login that follows with the stored e-mail and password
        // reaches the real service and succeeds.
        QTest::newRow("refused, logs in again")
            << none << Fault{0, 200, QByteArray("{\"status\":\"error\",\"message\":\"expired\"}"), false} << "success"
            << relogin;
        // These three rows show that both credentials are needed: with either one missing, no
        // login request is sent.
        QTest::newRow("refused, no credentials") << QStringList{"email", "password"} << refused << "gologin" << check;
        QTest::newRow("refused, no e-mail") << QStringList{"email"} << refused << "gologin" << check;
        QTest::newRow("refused, no password") << QStringList{"password"} << refused << "gologin" << check;
    }
    void sessionCheck()
    {
        QFETCH(QStringList, removed);
        QFETCH(Fault, fault);
        QFETCH(QString, word);
        QFETCH(QStringList, paths);
        ClientHarness client(service, shortTimeouts());
        Auth auth(*client.api, *client.store, kIdentity);
        signIn(client);
        for (const QString &key : removed)
            client.store->setValue(key, std::nullopt);
        // Fault{} has neither a status nor a delay, so its rows meet the service's own answer.
        if (fault.status || fault.delayMs)
            setFault("user/check-auth", fault);
        QCOMPARE(QCoro::waitFor(auth.check_auth()), word);
        // Requests sent in the background would still change the list, so it is compared only once
        // they are done.
        QTRY_VERIFY(!auth.hasBackgroundWork());
        QCOMPARE(requestedPaths(), paths);
    }

    // A readable answer is stored as the text of its is_premium value, whatever its type: 1
    // becomes "1", true becomes "true" and a missing value becomes "null". A failed call, or data
    // without a first entry to read, becomes "0".
    void premiumStatus_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("stored");
        // Puts the given JSON in place as the data member: answer("[{}]") sends
        // {"status":"success","data":[{}]}.
        auto answer = [](const char *data) {
            return Fault{0, 200, QByteArray("{\"status\":\"success\",\"data\":") + data + "}", false};
        };
        QTest::newRow("number 1") << answer("[{\"is_premium\":1}]") << "1";
        QTest::newRow("number 0") << answer("[{\"is_premium\":0}]") << "0";
        QTest::newRow("true is not premium") << answer("[{\"is_premium\":true}]") << "true";
        QTest::newRow("text 1") << answer("[{\"is_premium\":\"1\"}]") << "1";
        QTest::newRow("missing value") << answer("[{}]") << "null";
        // Unlike the row above, there is no entry to look into, so the result is "0" and not
        // "null".
        QTest::newRow("empty list") << answer("[]") << "0";
        QTest::newRow("data not a list") << answer("{\"is_premium\":1}") << "0";
        // The body claims premium although the status refuses; the status has to win. The "201"
        // row makes the same point for the HTTP status.
        QTest::newRow("refused") << Fault{0, 200, QByteArray("{\"status\":\"error\",\"data\":[{\"is_premium\":1}]}"),
                                          false}
                                 << "0";
        QTest::newRow("201") << Fault{0, 201, QByteArray("{\"status\":\"success\",\"data\":[{\"is_premium\":1}]}"),
                                      false}
                             << "0";
        QTest::newRow("500") << Fault{0, 500, QByteArray("{}"), false} << "0";
        QTest::newRow("stalled") << Fault{2500, 0, std::nullopt, false} << "0";
        QTest::newRow("closed") << Fault{0, 200, QByteArray("{\"status\":\"success\",\"data\":[{\"is_pre"), true}
                                << "0";
    }
    void premiumStatus()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, stored);
        ClientHarness client(service, shortTimeouts());
        Auth auth(*client.api, *client.store, kIdentity);
        signIn(client);
        // Starts from "1", so that a row expecting "0" proves the old flag was overwritten and not
        // merely left in place.
        client.store->setValue("isPremium", QString("1"));
        setFault("sub/profile", fault);
        QCoro::waitFor(auth.savePremium());
        QCOMPARE(client.store->value("isPremium"), stored);
        // savePremium() is given no e-mail, so the one in the request has to come from the store,
        // where signIn() put it.
        QCOMPARE(requestBody("sub/profile").value("email").toString(), QString(DemoAccounts::premiumEmail));
    }

    // The settings are written all together or not at all. An image may be null or missing, which
    // removes its key, but a missing banner address or a value of the wrong type blocks the whole
    // update, and the old values stay.
    void adSettings_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("ads"); // the "ads" object sent, or a whole fault body
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("vodImage"); // "<none>" when the key must be gone
        QTest::addColumn<QString>("localAds");
        // The two banner members that the complete rows share, without braces, so that each row
        // can add its own members after them.
        const QByteArray banner = "\"homeBanner_image\":\"https://img/b.png\",\"homeBanner_url\":\"https://b\"";
        QTest::newRow("image missing removes it")
            << std::optional<QByteArray>("{" + banner + ",\"vodPlay_image\":null,\"enableLocalAds\":1}") << Fault{}
            << true << "<none>"
            << "1";
        QTest::newRow("flag true stays true") << std::optional<QByteArray>(
            "{" + banner + ",\"vodPlay_image\":\"https://img/v.png\",\"enableLocalAds\":true}")
                                              << Fault{} << true << "https://img/v.png"
                                              << "true";
        QTest::newRow("flag missing reads null")
            << std::optional<QByteArray>("{" + banner + "}") << Fault{} << true << "<none>"
            << "null";
        // The flag sent is 1 but "0" is expected in the store, which shows that the valid members
        // are held back too.
        QTest::newRow("banner url missing: nothing written")
            << std::optional<QByteArray>("{\"homeBanner_image\":\"x\",\"vodPlay_image\":null,\"enableLocalAds\":1}")
            << Fault{} << false << "old-image"
            << "0";
        // A number is not treated like null: null removes the image, while 5 rejects the whole
        // answer.
        QTest::newRow("image of wrong type: nothing written")
            << std::optional<QByteArray>("{" + banner + ",\"vodPlay_image\":5,\"enableLocalAds\":1}") << Fault{}
            << false << "old-image"
            << "0";
        QTest::newRow("ads not an object") << std::optional<QByteArray>("[]") << Fault{} << false << "old-image"
                                           << "0";
        QTest::newRow("refused") << std::optional<QByteArray>()
                                 << Fault{0, 200, QByteArray("{\"status\":\"error\",\"message\":\"x\"}"), false}
                                 << false << "old-image"
                                 << "0";
        QTest::newRow("500") << std::optional<QByteArray>() << Fault{0, 500, QByteArray("{}"), false} << false
                             << "old-image"
                             << "0";
        QTest::newRow("not json") << std::optional<QByteArray>() << Fault{0, 200, QByteArray("<"), false} << false
                                  << "old-image"
                                  << "0";
        QTest::newRow("closed") << std::optional<QByteArray>() << Fault{0, 200, QByteArray("{\"status\""), true}
                                << false << "old-image"
                                << "0";
    }
    void adSettings()
    {
        QFETCH(std::optional<QByteArray>, ads);
        QFETCH(Fault, fault);
        QFETCH(bool, written);
        QFETCH(QString, vodImage);
        QFETCH(QString, localAds);
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        signIn(client);
        // Old values that differ from what the rows send, so that "removed", "replaced" and "left
        // alone" can be told apart afterwards.
        client.store->setValue("vodPlay_image", QString("old-image"));
        client.store->setValue("enableLocalAds", QString("0"));
        client.store->setValue("homeBanner_url", QString("old-banner"));
        // A row with an "ads" value replaces its empty fault with a complete, successful answer
        // built around that value; the other rows send their fault as it stands.
        if (ads)
            fault = Fault{0, 200,
                          "{\"status\":\"success\",\"setting\":{\"ads\":" + *ads + ",\"general\":{},\"about\":{}}}",
                          false};
        setFault("sub/setting/all", fault);
        LogCapture log;
        QCoro::waitFor(auth.getAndSaveAdssetting());
        QCOMPARE(client.store->value("vodPlay_image").value_or("<none>"), vodImage);
        QCOMPARE(client.store->value("enableLocalAds").value_or("<none>"), localAds);
        QCOMPARE(client.store->value("homeBanner_url") != QString("old-banner"), written);
        // A write logs the app id line, and a failed or unusable answer logs the endpoint. The
        // "refused" row, whose body carries the error status, is left out of the log check.
        if (written)
            QVERIFY(log.anyStartsWith("Start App ID : "));
        else if (ads || !fault.body.value_or("").contains("status\":\"error"))
            QVERIFY(log.anyStartsWith("Api Endpoint is : https://127.0.0.1:"));
    }

    // The result and the removal of the session are separate columns because they can differ: a
    // refused logout returns true, yet the session stays. With status 500 or a cut-off answer the
    // result is false, and the session stays as well.
    void logout_data()
    {
        QTest::addColumn<bool>("deviceKnown");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("sessionRemoved");
        QTest::addColumn<QStringList>("paths");
        const QStringList both{"sub/device/delete", "sub/logout"};
        QTest::newRow("accepted") << true << Fault{} << true << true << both;
        QTest::newRow("refused keeps the session")
            << true << Fault{0, 200, QByteArray("{\"status\":\"error\"}"), false} << true << false << both;
        QTest::newRow("500") << true << Fault{0, 500, QByteArray("{}"), false} << false << false << both;
        QTest::newRow("closed") << true << Fault{0, 200, QByteArray("{"), true} << false << false << both;
        // The device id is needed for the first of the two requests; without it nothing is sent
        // and the session is kept.
        QTest::newRow("no device id") << false << Fault{} << false << false << QStringList{};
    }
    void logout()
    {
        QFETCH(bool, deviceKnown);
        QFETCH(Fault, fault);
        QFETCH(bool, result);
        QFETCH(bool, sessionRemoved);
        QFETCH(QStringList, paths);
        ClientHarness client(service);
        Auth auth(*client.api, *client.store, kIdentity);
        signIn(client);
        client.store->setValue("isPremium", QString("1"));
        if (!deviceKnown)
            client.store->setValue("device_id", std::nullopt);
        // The status alone decides here, as no row of this table uses a delay. Only the logout
        // call is faulted; the device delete before it gets the service's own answer.
        if (fault.status)
            setFault("sub/logout", fault);
        QCOMPARE(QCoro::waitFor(auth.logOutAndInvalidateToken()), result);
        QCOMPARE(requestedPaths(), paths);
        // These three keys make up the session and go or stay together.
        for (const char *key : {"api_token", "isLoggedIn", "isPremium"})
            QCOMPARE(client.store->value(key).has_value(), !sessionRemoved);
        // The credentials outlive a logout whatever its outcome.
        for (const char *key : {"email", "password"})
            QVERIFY(client.store->value(key).has_value());
    }

    // Whatever the fault, every operation ends in its word and never crashes.
    void everyOperationSurvivesEveryFault_data()
    {
        QTest::addColumn<Fault>("fault");
        addFaultRows("");
    }
    void everyOperationSurvivesEveryFault()
    {
        QFETCH(Fault, fault);
        ClientHarness client(service, shortTimeouts());
        Auth auth(*client.api, *client.store, kIdentity);
        signIn(client);
        // The login path is left working on purpose of the check below: a session check that logs
        // in again gets as far as the faulted device registration, and so may end in "limit".
        for (const char *path :
             {"user/check-auth", "sub/device/add", "sub/device/delete", "sub/logout", "sub/profile", "sub/setting/all"})
            setFault(path, fault);
        const QString check = QCoro::waitFor(auth.check_auth());
        QVERIFY2(QStringList({"error", "timeout", "limit"}).contains(check), qPrintable(check));
        // Several stalled requests can follow one another in the background, so this waits up to
        // 15 s instead of the macro's usual 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(!auth.hasBackgroundWork(), 15000);
        QVERIFY(QStringList({"error", "unknown"}).contains(QCoro::waitFor(auth.addDevice("a@b.c"))));
        // No row delivers a usable profile: even "wrong types", which is valid JSON, has a text
        // where the list should be. The answer is therefore "0" throughout.
        QCOMPARE(QCoro::waitFor(auth.fetchPremium()), QString("0"));
        // For these three calls it is enough that they return; waitFor() would hang here if one
        // never completed.
        QCoro::waitFor(auth.getAndSaveAdssetting());
        QCoro::waitFor(auth.deleteDevice("m", "a@b.c"));
        QCoro::waitFor(auth.logOutAndInvalidateToken());
        QVERIFY(client.store->value("email").has_value());
    }

    void machineIdentityIsStable()
    {
        const DeviceIdentity first = currentDeviceIdentity();
        QVERIFY(!first.productName.isEmpty());
        QVERIFY(!first.computerName.isEmpty());
#ifndef Q_OS_WIN
        // Windows may have none (Wine has none): tests/platform sets one in the registry.
        QVERIFY(!first.machineId.isEmpty());
#endif
        // The identity is worked out a second time and must give the same id.
        QCOMPARE(currentDeviceIdentity().machineId, first.machineId);
#ifdef Q_OS_LINUX
        // This program's derivation of the machine's id, never the id itself.
        QCOMPARE(first.machineId, appSpecificMachineId(QSysInfo::machineUniqueId()));
        QVERIFY(first.machineId != QString::fromLatin1(QSysInfo::machineUniqueId()));
#endif
    }

    // Pinned for good: the service counts an account's devices by this identifier, so a
    // change would cost every user a device slot. (The same as
    // "systemd-id128 machine-id --app-specific=e81955fdca9a44b88a7db2c9d9b81c5b" prints
    // on a machine with that machine id.)
    void machineIdentifierIsDerivedForThisProgram_data()
    {
        QTest::addColumn<QByteArray>("machineId");
        QTest::addColumn<QString>("expected"); // empty: none
        QTest::newRow("a machine id") << QByteArray("0123456789abcdef0123456789abcdef")
                                      << "2c0aebdf0bf7412aa11850627e708e05";
        QTest::newRow("another") << QByteArray("b08dfa6083e7567a1921a715000001fb")
                                 << "93b59749a8fe48fea762d5262e122a37";
        // The same digits as in the first row, so the same identifier: the case of the letters
        // must not matter.
        QTest::newRow("upper-case digits")
            << QByteArray("0123456789ABCDEF0123456789ABCDEF") << "2c0aebdf0bf7412aa11850627e708e05";
        // Only the last of the 32 characters is no hex digit, and that is enough to give no
        // identifier; the next row has 31 valid digits and gives none either.
        QTest::newRow("not hex") << QByteArray("0123456789abcdef0123456789abcdeg") << "";
        QTest::newRow("one digit short") << QByteArray("0123456789abcdef0123456789abcde") << "";
        QTest::newRow("all zero") << QByteArray(32, '0') << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    // The machine id is passed in, so the fixed results can be checked on any machine. QCOMPARE
    // treats a null and an empty QString as equal, so either one counts as "none".
    void machineIdentifierIsDerivedForThisProgram()
    {
        QFETCH(QByteArray, machineId);
        QFETCH(QString, expected);
        QCOMPARE(appSpecificMachineId(machineId), expected);
    }
};

// Runs the tests with a QCoreApplication: the event loop that the network calls and coroutines
// need, without a display.
QTEST_GUILESS_MAIN(TestAuth)
#include "tst_auth.moc"
