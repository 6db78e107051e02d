// The start screen: the two delays, then the stored session decides between "/home",
// "/login", a notification or the "Connection Timeout" dialog.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "ScreenHarness.h"

#include <QElapsedTimer>

class TestSplashScreen : public ServiceTest
{
    Q_OBJECT

private slots:
    // The production delays, measured: nothing is asked of the service without a token.
    void emptyStoresReachLoginAfterTenSecondsWithoutRequests()
    {
        ScreenHarness screen(service);
        screen.app().setSplashDelayMs(App::kProductionSplashDelayMs);
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(screen.load());
        QCOMPARE(screen.currentScreenName(), QString("SplashScreen"));

        QVERIFY(screen.waitForScreen("LoginPage", 20000));
        const qint64 elapsed = clock.elapsed();
        // Not before the ten seconds; the upper bound only says the delay ran once, with room
        // for a sanitizer build on a loaded machine.
        QVERIFY2(elapsed >= 9900 && elapsed < 16000, qPrintable(QString::number(elapsed)));
        QVERIFY(log.contains("Checking login status..."));
        QVERIFY(log.contains("User not logged in, navigating to login screen..."));
        QCOMPARE(screen.requestedPaths(), QStringList());
        QCOMPARE(screen.depth(), 1); // the splash screen was replaced
    }

    // The window: F11 toggles full screen; the size it had when closed is the next start's.
    void windowTogglesFullScreenAndRemembersItsSize()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.load());
        QCOMPARE(screen.window()->size(), QSize(1280, 720));
        screen.press(Qt::Key_F11);
        QTRY_COMPARE(screen.window()->visibility(), QWindow::FullScreen);
        screen.press(Qt::Key_F11);
        QTRY_COMPARE(screen.window()->visibility(), QWindow::Windowed);
        screen.window()->resize(1000, 600);
        QTRY_COMPARE(screen.window()->size(), QSize(1000, 600));
        screen.window()->close();
        QCOMPARE(screen.app().initialWindowSize(), QSize(1000, 600));
    }

    void validSessionGoesHomeAfterAdSettingsThenPremium()
    {
        ScreenHarness screen(service);
        screen.signIn();
        screen.app().setSplashDelayMs(50);
        QVERIFY(screen.load());
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QCOMPARE(screen.requestedPaths().mid(0, 3), (QStringList{"user/check-auth", "sub/setting/all", "sub/profile"}));
        QCOMPARE(screen.store().value("isPremium"), QString("1"));
        QCOMPARE(screen.depth(), 1);
    }

    // A refused token logs in again with the stored credentials; an account at its device
    // limit then ends on the login screen.
    void refusedTokenAtDeviceLimitGoesToLogin()
    {
        ScreenHarness screen(service);
        screen.signIn(DemoAccounts::limitedEmail, DemoAccounts::limitedPassword);
        service.setFault({"/api/user/check-auth", 0, 200, QByteArray(R"({"status":"error","message":"expired"})")});
        screen.app().setSplashDelayMs(50);
        QVERIFY(screen.load());
        QVERIFY(screen.waitForScreen("LoginPage"));
        QCOMPARE(screen.requestedPaths().mid(0, 3), (QStringList{"user/check-auth", "login", "sub/device/add"}));
    }

    void refusedSessionCheckShowsLoginFailedAndStays()
    {
        ScreenHarness screen(service);
        screen.signIn();
        service.setFault({"/api/user/check-auth", 0, 401, QByteArray(R"({"status":"error","message":"no"})")});
        screen.app().setSplashDelayMs(50);
        QVERIFY(screen.load());
        QTRY_COMPARE(screen.toast(), QString("Login Failed"));
        QTest::qWait(500);
        QCOMPARE(screen.currentScreenName(), QString("SplashScreen"));
        QCOMPARE(screen.requestedPaths(), QStringList{"user/check-auth"});
    }

    void stalledServiceShowsConnectionTimeout()
    {
        ScreenHarness screen(service,
                             TimeoutTable{{std::chrono::milliseconds(800), std::chrono::milliseconds(800)}, {}});
        screen.signIn();
        service.setFault({"/api/user/check-auth", 3000, 0, std::nullopt});
        screen.app().setSplashDelayMs(50);
        QVERIFY(screen.load());
        QTRY_VERIFY_WITH_TIMEOUT(screen.dialogOpen("connectionTimeoutDialog"), 5000);
        QCOMPARE(screen.dialogItem("connectionTimeoutDialog", "messageTitle")->property("text").toString(),
                 QString("Connection Timeout"));
        QCOMPARE(screen.dialogItem("connectionTimeoutDialog", "messageText")->property("text").toString(),
                 QString("လိုင်းနှေးသည်၊ သို့မဟုတ် VPN လိုအပ်နေပါသည်"));
        QCOMPARE(screen.focusedName(), QString("okButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("connectionTimeoutDialog"));
        QCOMPARE(screen.currentScreenName(), QString("SplashScreen"));
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
