// The profile page: the expiry date's format, both requests and their failure states.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "ScreenHarness.h"
#include "screens/ProfileScreenModel.h"

#include <QLocale>
#include <QRegularExpression>

// Tests the expiry date's formatting directly, then the page as it appears for good, empty,
// failing and late answers. The page tests sign in and set up stored values and faults before they
// navigate, because the requests go out when the page opens. Shown values are read from the items'
// text, and sent ones from the recorded request bodies. The two requests stand apart: a failed
// device list still leaves the page visible, while a failed profile keeps the loading item up. The
// declaration here lets an optional string be a test column, so that missing and empty are
// separate rows.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestProfileScreen : public ServiceTest
{
    Q_OBJECT
    static QString value(ScreenHarness &screen, const char *caption)
    {
        // The caption completes the item's name, so "Email" reads valueEmail. The item must exist,
        // as the result is used without a null check.
        return screen.item(QString("value") + caption)->property("text").toString();
    }

private slots:
    void formatExpireDate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon, UTC") << "en_US" << std::optional<QString>("2025-03-01T14:05:00.000000Z")
                                        << "01-03-2025 02:05 PM";
        // The machine's locale must not leak into the text: this row and the Burmese one expect
        // the same digits and PM as the English row.
        QTest::newRow("German machine") << "de_DE" << std::optional<QString>("2025-03-01T14:05:00Z")
                                        << "01-03-2025 02:05 PM";
        QTest::newRow("Burmese machine") << "my_MM" << std::optional<QString>("2025-03-01T14:05:00Z")
                                         << "01-03-2025 02:05 PM";
        // A time without a zone is shown as it stands, and hour 0 becomes 12 AM.
        QTest::newRow("just after midnight")
            << "en_US" << std::optional<QString>("2026-11-30T00:30:00") << "30-11-2026 12:30 AM";
        // 20:35 less the offset of 6:30 is 14:05 UTC, hence 02:05 PM.
        QTest::newRow("offset becomes UTC")
            << "en_US" << std::optional<QString>("2025-03-01T20:35:00+06:30") << "01-03-2025 02:05 PM";
        QTest::newRow("empty") << "en_US" << std::optional<QString>("") << "Not Available";
        QTest::newRow("missing") << "en_US" << std::optional<QString>() << "Not Available";
        // Text that cannot be parsed comes back unchanged. The next row has the right shape but an
        // impossible month, and is treated alike.
        QTest::newRow("not a date") << "en_US" << std::optional<QString>("next spring") << "next spring";
        QTest::newRow("month 13") << "en_US" << std::optional<QString>("2025-13-01T00:00:00Z")
                                  << "2025-13-01T00:00:00Z";
    }
    void formatExpireDate()
    {
        QFETCH(QString, locale);
        QFETCH(std::optional<QString>, sent);
        QFETCH(QString, shown);
        // A default-constructed QLocale holds the current default, which is put back after the
        // call so that later tests do not inherit the row's locale.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        LogCapture log;
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::formatExpireDate(sent), shown);
        QLocale::setDefault(before);
        // Text returned as sent marks a parsing failure, which must be logged; a parsed, empty or
        // missing date must log nothing. The optional is tested first because reading an empty one
        // is undefined.
        const bool unparsable = sent && !sent->isEmpty() && shown == *sent;
        QCOMPARE(log.anyStartsWith("Error parsing date: "), unparsable);
    }

    void showsAccountAndDevices()
    {
        ScreenHarness screen(service);
        screen.signIn(DemoAccounts::limitedEmail, DemoAccounts::limitedPassword); // the account with devices
        QVERIFY(screen.open("/profile"));
        QTRY_VERIFY(screen.item("profilePage")->isVisible());
        QVERIFY(!screen.item("profileLoading")->isVisible());
        QCOMPARE(value(screen, "Name"), QString("Hla Full House"));
        QCOMPARE(value(screen, "Email"), QString(DemoAccounts::limitedEmail));
        QCOMPARE(value(screen, "Enabled"), QString("Yes"));
        QCOMPARE(value(screen, "PremiumStatus"), QString("Premium"));
        QCOMPARE(value(screen, "ExpireDate"), QString("30-11-2026 08:00 AM"));
        // The devices come by their own request, so they may arrive after the page is visible and
        // are waited for separately.
        QTRY_COMPARE(screen.item("deviceList")->property("count").toInt(), 2);
        QVERIFY(!screen.item("noDevices")->isVisible());
        // The two requests carry the same address under different keys, user_email here and email
        // for the profile.
        QCOMPARE(screen.requestBody("sub/device/get").value("user_email").toString(),
                 QString(DemoAccounts::limitedEmail));
        QCOMPARE(screen.requestBody("sub/profile").value("email").toString(), QString(DemoAccounts::limitedEmail));
    }

    // Without a stored e-mail both requests send it as JSON null, as every other request does.
    void noStoredEmailGoesAsNull()
    {
        ScreenHarness screen(service);
        screen.signIn();
        screen.store().remove("email");
        QVERIFY(screen.open("/profile"));
        // Both bodies must have been recorded first: a key absent from a JSON object reads as
        // undefined, not null, so the checks below also fail if the key is left out.
        QTRY_VERIFY(!screen.requestBody("sub/profile").isEmpty() && !screen.requestBody("sub/device/get").isEmpty());
        QVERIFY(screen.requestBody("sub/profile").value("email").isNull());
        QVERIFY(screen.requestBody("sub/device/get").value("user_email").isNull());
    }

    void emptyDataShowsDefaults()
    {
        ScreenHarness screen(service);
        screen.signIn();
        // Success with an empty list where the account would be: the page still appears, with its
        // defaults.
        service.setFault({"/api/sub/profile", 0, 200, QByteArray(R"({"status":"success","message":"","data":[]})")});
        service.setFault(
            {"/api/sub/device/get", 0, 200, QByteArray(R"({"status":"success","data":[{"device_name":"TV"}]})")});
        QVERIFY(screen.open("/profile"));
        QTRY_VERIFY(screen.item("profilePage")->isVisible());
        QCOMPARE(value(screen, "Name"), QString());
        QCOMPARE(value(screen, "Email"), QString());
        QCOMPARE(value(screen, "Enabled"), QString("No"));
        QCOMPARE(value(screen, "PremiumStatus"), QString("Free"));
        QCOMPARE(value(screen, "ExpireDate"), QString("Not Available"));
        QTRY_COMPARE(screen.item("deviceList")->property("count").toInt(), 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("profileLoads");
        QTest::newRow("profile 500") << "sub/profile" << 500 << QByteArray() << false;
        // A refusal sent with HTTP 200 must count as a failure, just like the 500 above.
        QTest::newRow("profile refused") << "sub/profile" << 200 << QByteArray(R"({"status":"error","data":[]})")
                                         << false;
        QTest::newRow("devices 500") << "sub/device/get" << 500 << QByteArray() << true;
        QTest::newRow("devices not a list")
            << "sub/device/get" << 200 << QByteArray(R"({"status":"success","data":{}})") << true;
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, profileLoads);
        ScreenHarness screen(service);
        screen.signIn();
        service.setFault({"/api/" + path, 0, status, body});
        QVERIFY(screen.open("/profile"));
        QTRY_VERIFY(screen.requestedPaths().contains(path));
        // A recorded request does not mean its answer has been handled. When the profile fails,
        // the loading item simply stays, so there is no change to wait for.
        QTest::qWait(300);
        QCOMPARE(screen.item("profilePage")->isVisible(), profileLoads);
        QCOMPARE(screen.item("profileLoading")->isVisible(), !profileLoads);
        if (profileLoads)
            QTRY_VERIFY(screen.item("noDevices")->isVisible());
    }

    // Answers that arrive after the page was left are dropped.
    void lateAnswersAfterLeaving()
    {
        ScreenHarness screen(service);
        screen.signIn();
        screen.store().remove("isLoggedIn"); // no announcement over the home screen
        // Both answers are held back for 700 ms, long enough to leave the page before they come.
        service.setFault({"/api/sub/profile", 700, 0, std::nullopt});
        service.setFault({"/api/sub/device/get", 700, 0, std::nullopt});
        QVERIFY(screen.open("/home"));
        screen.app().navigate("/profile");
        QVERIFY(screen.waitForScreen("ProfileScreen"));
        // A QPointer turns null when its item is deleted, which lets the test wait until the page
        // is really gone, not just covered by the home screen.
        QPointer<QQuickItem> page = screen.currentScreen();
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QTRY_VERIFY(!page);
        // The pattern matches any warning that has text. It is set after the page is gone, so
        // earlier warnings do not fail the test.
        QTest::failOnWarning(QRegularExpression(".")); // nothing late may reach the gone page
        QTest::qWait(1200);                            // both answers arrive now
        QCOMPARE(screen.currentScreenName(), QString("HomeScreenC"));
    }
};

QTEST_MAIN(TestProfileScreen)
#include "tst_profile_screen.moc"
