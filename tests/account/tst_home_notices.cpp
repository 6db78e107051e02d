// Marquee text, announcement and update offer read from the service's settings document.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "account/HomeNotices.h"

#include <QTest>

// Data-driven checks of HomeNotices against a fake service whose settings answer is replaced per
// row. A test signs a client in, builds HomeNotices on that client's api, installs the answer and
// only then waits for the coroutine, so the sign-in itself never meets the replaced answer. The
// _data slots pair raw JSON with the expected outcome. Bad input never surfaces as an exception
// here: the marquee yields the text "error", while the other two calls yield an empty optional.
class TestHomeNotices : public ServiceTest
{
    Q_OBJECT
    // Answers the settings call with the given "general" and "about" members.
    void serveSettings(const QByteArray &general, const QByteArray &about = "{\"window_app_version_code\":\"5\"}")
    {
        // The arguments are spliced in as raw JSON, so a caller can pass a value that is no
        // object: "\"x\"" makes "general" a plain string. They must be valid JSON themselves, or
        // the whole document becomes unparsable and the row tests something else.
        service.setFault({"/api/sub/setting/all", 0, 200,
                          "{\"status\":\"success\",\"message\":\"\",\"setting\":{\"ads\":{},\"general\":" + general
                              + ",\"about\":" + about + "}}",
                          false});
    }

private slots:
    // No answer is replaced here, so this reads the settings the fake service gives by itself. It
    // shows that an "error" in the rows below comes from their JSON.
    void fixtureDocumentIsReadable()
    {
        auto client = signedInClient(service);
        HomeNotices notices(*client->api);
        QVERIFY(QCoro::waitFor(notices.getMarqueeData()) != "error");
    }

    void marquee_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<QString>("text");
        // Markup passes through unchanged. The expected text is a bare literal because Qt Test
        // stores those as QString, which matches the column; the JSON needs the explicit
        // QByteArray.
        QTest::newRow("text") << QByteArray("{\"home_marquee_text\":\"Welcome <b>all</b>\"}") << "Welcome <b>all</b>";
        // An empty text is a valid value and stays distinct from a missing one, which gives
        // "error".
        QTest::newRow("empty stays empty") << QByteArray("{\"home_marquee_text\":\"\"}") << "";
        QTest::newRow("missing") << QByteArray("{\"marquee_text\":\"x\"}") << "error";
        QTest::newRow("null") << QByteArray("{\"home_marquee_text\":null}") << "error";
        QTest::newRow("number") << QByteArray("{\"home_marquee_text\":5}") << "error";
        // The wanted text is fine, yet the wrong type of its neighbour spoils the result:
        // "general" is accepted or rejected as a whole.
        QTest::newRow("other text of wrong type")
            << QByteArray("{\"home_marquee_text\":\"a\",\"marquee_text\":[]}") << "error";
        QTest::newRow("general not an object") << QByteArray("\"x\"") << "error";
    }
    void marquee()
    {
        QFETCH(QByteArray, general);
        QFETCH(QString, text);
        auto client = signedInClient(service);
        HomeNotices notices(*client->api);
        serveSettings(general);
        QCOMPARE(QCoro::waitFor(notices.getMarqueeData()), text);
    }

    void announcement_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("shown") << QByteArray(
            "{\"show_announcement\":1,\"announcement_title\":\"News\",\"announcement_html\":\"<p>Hi</p>\"}")
                               << true << "News"
                               << "<p>Hi</p>";
        // With the flag at 1, an absent title or body becomes an empty string and the announcement
        // still shows. Contrast the last row, where a title of the wrong type suppresses it.
        QTest::newRow("no title") << QByteArray("{\"show_announcement\":1,\"announcement_html\":\"x\"}") << true << ""
                                  << "x";
        QTest::newRow("no body") << QByteArray("{\"show_announcement\":1,\"announcement_title\":\"News\"}") << true
                                 << "News"
                                 << "";
        QTest::newRow("off") << QByteArray("{\"show_announcement\":0,\"announcement_title\":\"News\"}") << false << ""
                             << "";
        QTest::newRow("missing flag") << QByteArray("{\"announcement_title\":\"News\"}") << false << ""
                                      << "";
        QTest::newRow("flag as text is a type error")
            << QByteArray("{\"show_announcement\":\"1\",\"announcement_title\":\"News\"}") << false << ""
            << "";
        // Only the number 1 switches the announcement on; any nonzero value is not enough.
        QTest::newRow("flag 2") << QByteArray("{\"show_announcement\":2}") << false << ""
                                << "";
        QTest::newRow("title of wrong type")
            << QByteArray("{\"show_announcement\":1,\"announcement_title\":7}") << false << ""
            << "";
    }
    void announcement()
    {
        QFETCH(QByteArray, general);
        QFETCH(bool, shown);
        auto client = signedInClient(service);
        HomeNotices notices(*client->api);
        serveSettings(general);
        // The capture has to exist before the call, since the line checked below is logged while
        // the call runs.
        LogCapture log;
        const auto result = QCoro::waitFor(notices.fetchAnnouncement());
        // Expected in all rows, including those that end with nothing to show.
        QVERIFY(log.contains("Checking for Announcements"));
        QCOMPARE(result.has_value(), shown);
        // The optional may only be dereferenced when it holds a value. QTEST compares with the
        // named column directly, so title and body need no QFETCH.
        if (shown) {
            QTEST(result->title, "title");
            QTEST(result->body, "body");
        }
    }

    void updateOffer_data()
    {
        QTest::addColumn<QByteArray>("about");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("logPrefix");
        // The rows place the running version at 5: 5 and 4 give no offer, 6 does. The link is
        // logged even when nothing is offered.
        QTest::newRow("same version") << QByteArray("{\"window_app_version_code\":\"5\"}") << false
                                      << "Download link is https://dl.example/k.exe";
        QTest::newRow("older") << QByteArray("{\"window_app_version_code\":\"4\"}") << false << "Download link is";
        QTest::newRow("newer") << QByteArray("{\"window_app_version_code\":\"6\"}") << true << "Download link is";
        // The version must be text holding a whole number. "6.0" is greater than 5 but fails to
        // parse, and the bare number 6 in the next row has the wrong type, so both end in the
        // error log line instead of an offer.
        QTest::newRow("decimal point") << QByteArray("{\"window_app_version_code\":\"6.0\"}") << false
                                       << "Error checking for updates: ";
        QTest::newRow("number") << QByteArray("{\"window_app_version_code\":6}") << false
                                << "Error checking for updates: ";
        QTest::newRow("missing") << QByteArray("{}") << false << "Error checking for updates: ";
    }
    void updateOffer()
    {
        QFETCH(QByteArray, about);
        QFETCH(bool, offered);
        QFETCH(QString, logPrefix);
        auto client = signedInClient(service);
        HomeNotices notices(*client->api);
        // Link and text stay the same for all rows, so only the version in "about" decides the
        // outcome.
        serveSettings("{\"window_new_update_link\":\"https://dl.example/k.exe\",\"window_new_update_text\":\"New!\"}",
                      about);
        LogCapture log;
        const auto offer = QCoro::waitFor(notices.fetchUpdateOffer());
        QCOMPARE(offer.has_value(), offered);
        if (offered) {
            QCOMPARE(offer->link, QString("https://dl.example/k.exe"));
            QCOMPARE(offer->text, QString("New!"));
        }
        QVERIFY(log.contains("Checking for updates"));
        // Only the beginning is compared, because the error lines continue with a reason that the
        // rows do not fix. On failure the captured lines are printed to show what was logged
        // instead.
        QVERIFY2(log.anyStartsWith(logPrefix), qPrintable(log.lines().join('\n')));
    }

    void failuresMeanNothingToShow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A refusal arrives with HTTP 200, so the status code alone does not tell success; the
        // "status" member inside the body has to be checked too.
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"message\":\"maintenance\"}");
        QTest::newRow("500") << 500 << QByteArray("{}");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        // The reverse case: the body reports success but carries no settings to read.
        QTest::newRow("setting missing") << 200 << QByteArray("{\"status\":\"success\"}");
    }
    void failuresMeanNothingToShow()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto client = signedInClient(service);
        HomeNotices notices(*client->api);
        // Set once and left in place for the three reads that follow.
        service.setFault({"/api/sub/setting/all", 0, status, body, false});
        QCOMPARE(QCoro::waitFor(notices.getMarqueeData()), QString("error"));
        QVERIFY(!QCoro::waitFor(notices.fetchAnnouncement()));
        QVERIFY(!QCoro::waitFor(notices.fetchUpdateOffer()));
    }
};

// Runs on a QCoreApplication: waitFor needs an event loop, but no window system is required.
QTEST_GUILESS_MAIN(TestHomeNotices)
#include "tst_home_notices.moc"
