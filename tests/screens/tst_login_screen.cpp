// The login screen: its focus order, what it sends, and what each outcome shows.
#include "ServiceTest.h"
#include "ScreenHarness.h"

class TestLoginScreen : public ServiceTest
{
    Q_OBJECT
    QString text(ScreenHarness &screen, const char *field) { return screen.item(field)->property("text").toString(); }
    void focus(ScreenHarness &screen, const QString &name) { screen.item(name)->forceActiveFocus(Qt::TabFocusReason); }

private slots:
    void focusOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("email down") << "emailField" << int(Qt::Key_Down) << "passwordField";
        QTest::newRow("email up stays") << "emailField" << int(Qt::Key_Up) << "emailField";
        QTest::newRow("email enter") << "emailField" << int(Qt::Key_Return) << "passwordField";
        QTest::newRow("password down") << "passwordField" << int(Qt::Key_Down) << "loginButton";
        QTest::newRow("password up") << "passwordField" << int(Qt::Key_Up) << "emailField";
        QTest::newRow("password enter") << "passwordField" << int(Qt::Key_Enter) << "loginButton";
        QTest::newRow("button down stays") << "loginButton" << int(Qt::Key_Down) << "loginButton";
        QTest::newRow("button up") << "loginButton" << int(Qt::Key_Up) << "passwordField";
    }
    void focusOrder()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        ScreenHarness screen(service);
        QVERIFY(screen.open("/login"));
        QTRY_COMPARE(screen.focusedName(), QString("emailField")); // without any click
        focus(screen, from);
        screen.press(Qt::Key(key));
        QCOMPARE(screen.focusedName(), to);
        QCOMPARE(screen.requestedPaths(), QStringList()); // no key of this table submits
    }

    // Enter walks the fields and only the button submits; the texts go out trimmed; the
    // home screen takes the login page's place.
    void keyboardLoginSendsTrimmedCredentials()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/login"));
        QTRY_COMPARE(screen.focusedName(), QString("emailField"));
        screen.type(QString("  %1 ").arg(DemoAccounts::premiumEmail));
        screen.press(Qt::Key_Return);
        screen.type(QString(" %1  ").arg(DemoAccounts::premiumPassword));
        screen.press(Qt::Key_Return);
        QCOMPARE(screen.focusedName(), QString("loginButton"));
        QCOMPARE(screen.requestedPaths(), QStringList());

        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        const QJsonObject body = screen.requestBody("login");
        QCOMPARE(body.value("email").toString(), QString(DemoAccounts::premiumEmail));
        QCOMPARE(body.value("password").toString(), QString(DemoAccounts::premiumPassword));
        QCOMPARE(screen.toast(), QString("Login Success"));
        QCOMPARE(screen.depth(), 1);
        QCOMPARE(screen.store().value("email"), QString(DemoAccounts::premiumEmail));
    }

    // A slow login and an impatient user: presses while it runs start nothing more, and the
    // home screen it opens is all that is left on the stack, whatever lay under the login
    // page, so Back there never shows the form (nor its password) again.
    void slowLoginRunsOnceAndLeavesOnlyTheHomeScreen_data()
    {
        QTest::addColumn<QString>("under"); // the screen the login page was opened over
        QTest::newRow("login page first") << QString();
        QTest::newRow("login page over the home screen") << "/home";
    }
    void slowLoginRunsOnceAndLeavesOnlyTheHomeScreen()
    {
        QFETCH(QString, under);
        ScreenHarness screen(service);
        if (under.isEmpty()) {
            QVERIFY(screen.open("/login"));
        } else {
            QVERIFY(screen.open(under));
            screen.app().navigate("/login");
            QVERIFY(screen.waitForScreen("LoginPage"));
        }
        QTRY_COMPARE(screen.focusedName(), QString("emailField"));
        screen.type(DemoAccounts::premiumEmail);
        screen.press(Qt::Key_Down);
        screen.type(DemoAccounts::premiumPassword);
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("loginButton"));
        ContentService::Fault slow;
        slow.path = "/api/login";
        slow.delayMs = 2000;
        QVERIFY(service.setFault(slow));

        screen.press(Qt::Key_Return);
        QTRY_VERIFY(screen.item("loginSpinner")->isVisible());
        screen.press(Qt::Key_Return);
        screen.press(Qt::Key_Enter);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QCOMPARE(screen.depth(), 1);
        QTRY_VERIFY(!screen.item("passwordField"));           // the login page is gone, not hidden
        QTRY_VERIFY(screen.dialogOpen("announcementDialog")); // the fixtures announce
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("announcementDialog"));
        QTest::qWait(2200); // a second login would have been answered by now
        QCOMPARE(screen.requestedPaths().count("login"), 1);
        QCOMPARE(screen.requestedPaths().count("sub/device/add"), 1);
        QCOMPARE(screen.depth(), 1);

        screen.press(Qt::Key_Escape);
        screen.press(Qt::Key_Backspace);
        QTest::qWait(300);
        QCOMPARE(screen.currentScreenName(), QString("HomeScreenC"));
        QCOMPARE(screen.depth(), 1);
        QVERIFY(screen.store().value("api_token").has_value()); // still signed in
    }

    void refusedLoginShowsSpinnerThenLoginFailed()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/login"));
        service.setFault({"/api/login", 600, 200, QByteArray(R"({"status":"error","message":"wrong"})")});
        screen.click(screen.item("loginButton"));
        QTRY_VERIFY(screen.item("loginSpinner")->isVisible());
        QTRY_COMPARE(screen.toast(), QString("Login Failed"));
        QVERIFY(!screen.item("loginSpinner")->isVisible());
        QCOMPARE(screen.currentScreenName(), QString("LoginPage"));
        const QJsonObject body = screen.requestBody("login");
        QVERIFY(body.contains("email")); // empty fields are sent as they are
        QCOMPARE(body.value("email").toString(), QString(""));
    }

    void deviceLimitShowsDialogAndKeepsFields()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/login"));
        QTRY_COMPARE(screen.focusedName(), QString("emailField"));
        screen.type(DemoAccounts::limitedEmail);
        screen.press(Qt::Key_Down);
        screen.type(DemoAccounts::limitedPassword);
        screen.press(Qt::Key_Down);
        screen.press(Qt::Key_Space);
        QTRY_VERIFY(screen.dialogOpen("deviceLimitDialog"));
        QCOMPARE(screen.dialogItem("deviceLimitDialog", "messageTitle")->property("text").toString(),
                 QString("Device Limit"));
        QCOMPARE(screen.dialogItem("deviceLimitDialog", "messageText")->property("text").toString(),
                 QString("Device limit reached. Please contact support. \n\nစက်နှစ်လုံးအသုံးပြုခွင့်ကျော်နေပါပြီ။ \n\nViber No. "
                         "09420135786"));
        QCOMPARE(text(screen, "emailField"), QString(DemoAccounts::limitedEmail));
        QCOMPARE(text(screen, "passwordField"), QString(DemoAccounts::limitedPassword));

        screen.press(Qt::Key_Return); // "OK"
        QTRY_VERIFY(!screen.dialogOpen("deviceLimitDialog"));
        QCOMPARE(screen.currentScreenName(), QString("LoginPage"));
        QCOMPARE(text(screen, "emailField"), QString(DemoAccounts::limitedEmail));
        QCOMPARE(screen.focusedName(), QString("loginButton")); // the focus is back where it was
    }

    // No back key leaves the login page, even with a screen under it.
    void backDoesNotLeave()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        screen.app().navigate("/login");
        QVERIFY(screen.waitForScreen("LoginPage"));
        screen.item("loginButton")->forceActiveFocus();
        screen.press(Qt::Key_Escape);
        screen.press(Qt::Key_Backspace);
        QTest::qWait(300);
        QCOMPARE(screen.currentScreenName(), QString("LoginPage"));
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
