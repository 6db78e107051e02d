// The home menu: highlight versus keyboard focus, the start sequence with its dialogs,
// the marquee text and both logout flows.
#include "ServiceTest.h"
#include "BrowserSpy.h"
#include "LeakChecks.h"
#include "LogCapture.h"
#include "ScreenHarness.h"

class TestHomeScreen : public ServiceTest
{
    Q_OBJECT
    // Answers the settings document with this "general" part and version code, after delayMs.
    void serveSettings(const QByteArray &general, const QByteArray &versionCode = "5", int delayMs = 0)
    {
        service.setFault(
            {"/api/sub/setting/all", delayMs, 200,
             R"({"status":"success","message":"","setting":{"ads":{"homeBanner_image":"a","homeBanner_url":"b"},"general":)"
                 + general + ",\"about\":{\"window_app_version_code\":\"" + versionCode + "\"}}}"});
    }
    static bool selected(ScreenHarness &screen, int index)
    {
        return screen.item(QString("button%1").arg(index))->property("selected").toBool();
    }
    static QList<int> highlighted(ScreenHarness &screen)
    {
        QList<int> indices;
        for (int i = 0; i < 7; ++i)
            if (selected(screen, i))
                indices << i;
        return indices;
    }
    static QString button6Label(ScreenHarness &screen) { return screen.item("button6")->property("text").toString(); }

private slots:
    // Before any key nothing is highlighted; the first key highlights LIVE MATCH; arrows
    // then move only the focus; Enter opens the focused section and highlights it.
    void arrowsMoveFocusNotHighlight()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        QCOMPARE(highlighted(screen), QList<int>());

        screen.press(Qt::Key_Right);
        QCOMPARE(highlighted(screen), QList<int>{0});
        QCOMPARE(screen.focusedName(), QString("button1"));
        screen.press(Qt::Key_Right);
        screen.press(Qt::Key_Right);
        QCOMPARE(highlighted(screen), QList<int>{0});
        QCOMPARE(screen.focusedName(), QString("button3"));
        screen.press(Qt::Key_Left);
        QCOMPARE(screen.focusedName(), QString("button2"));
        screen.press(Qt::Key_Right);

        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen(ScreenHarness::screenName("/movie")));
        QCOMPARE(highlighted(screen), QList<int>{3});
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QCOMPARE(screen.focusedName(), QString("button3"));
        QCOMPARE(screen.depth(), 1);
    }

    // A click does not count as the first key: that one still highlights LIVE MATCH.
    void firstKeyAfterClickHighlightsLiveMatch()
    {
        ScreenHarness screen(service);
        QVERIFY(screen.open("/home"));
        const QString movies = ScreenHarness::screenName("/movie");
        screen.click(screen.item("button3"));
        QVERIFY(screen.waitForScreen(movies));
        QPointer<QQuickItem> firstMovieScreen = screen.currentScreen();
        QCOMPARE(highlighted(screen), QList<int>{3});
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("HomeScreenC"));
        QTRY_VERIFY(!firstMovieScreen); // a closed screen is destroyed
        // The first key event reaching the home screen (the Back key's release, then Down).
        screen.press(Qt::Key_Down);
        QCOMPARE(highlighted(screen), QList<int>{0});

        screen.click(screen.item("button3"));
        QVERIFY(screen.waitForScreen(movies)); // a new instance each time
    }

    // Every key counts as the first one, Space too (which the focused button takes to click
    // itself): after it, a later key leaves the highlight where it is.
    void everyKeyCountsAsTheFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("highlight"); // after the key
        QTest::newRow("Right") << int(Qt::Key_Right) << QList<int>{0};
        QTest::newRow("Space") << int(Qt::Key_Space) << QList<int>{6}; // it clicks Logout too
    }
    void everyKeyCountsAsTheFirst()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, highlight);
        ScreenHarness screen(service);
        screen.signIn();
        serveSettings(R"({"home_marquee_text":"News"})"); // nothing to announce
        QVERIFY(screen.open("/home"));
        QTRY_COMPARE(button6Label(screen), QString("Logout"));
        const auto closeLogoutDialog = [&screen] {
            screen.click(screen.dialogItem("logoutDialog", "cancelButton"));
            QTRY_VERIFY(!screen.dialogOpen("logoutDialog"));
            screen.item("button6")->forceActiveFocus(Qt::TabFocusReason);
        };
        screen.click(screen.item("button6")); // a click is no key
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        closeLogoutDialog();
        QCOMPARE(highlighted(screen), QList<int>{6});

        screen.press(Qt::Key(key));
        QTRY_COMPARE(highlighted(screen), highlight);
        if (screen.dialogOpen("logoutDialog"))
            closeLogoutDialog();
        screen.press(Qt::Key_Left);
        QCOMPARE(highlighted(screen), highlight);
    }

    // With an update offered, button 6 reads "Login" until the update dialog and then the
    // announcement dialog are closed. "Download Update" opens the link and stays.
    void loginLabelWaitsForBothDialogs()
    {
        BrowserSpy browser;
        ScreenHarness screen(service);
        screen.signIn();
        serveSettings(
            R"({"home_marquee_text":"News","show_announcement":1,"announcement_title":"Hello <i>all</i>",)"
            R"("announcement_html":"<p>Big <b>match</b></p>","window_new_update_link":"https://example.test/k.exe",)"
            R"("window_new_update_text":"Version 6 is out"})",
            "6");
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(screen.dialogOpen("updateDialog"));
        QCOMPARE(screen.dialogItem("updateDialog", "noticeTitle")->property("text").toString(),
                 QString("Update Available"));
        QCOMPARE(screen.dialogItem("updateDialog", "noticeText")->property("text").toString(),
                 QString("Version 6 is out"));
        QCOMPARE(button6Label(screen), QString("Login"));
        QCOMPARE(screen.focusedName(), QString("downloadButton"));

        screen.press(Qt::Key_Return);
        QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl("https://example.test/k.exe")});
        QVERIFY(screen.dialogOpen("updateDialog"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("cancelButton"));
        screen.press(Qt::Key_Return);

        QTRY_VERIFY(screen.dialogOpen("announcementDialog"));
        QVERIFY(!screen.dialogOpen("updateDialog"));
        QCOMPARE(button6Label(screen), QString("Login"));
        // Service text is shown as written, markup included.
        QQuickItem *title = screen.dialogItem("announcementDialog", "noticeTitle");
        QCOMPARE(title->property("text").toString(), QString("Hello <i>all</i>"));
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
        screen.press(Qt::Key_Return);
        QTRY_COMPARE(button6Label(screen), QString("Logout"));
        QVERIFY(!screen.dialogOpen("announcementDialog"));
    }

    // The window shut while a start-up notice shows: the start sequence waiting on the
    // notice ends with the screen, rather than stay suspended with its memory held for ever.
    void closingWithANoticeOpenLeavesNothingWaiting_data()
    {
        QTest::addColumn<QByteArray>("versionCode");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("update offer") << QByteArray("6") << "updateDialog";
        QTest::newRow("announcement") << QByteArray("5") << "announcementDialog";
    }
    void closingWithANoticeOpenLeavesNothingWaiting()
    {
#ifndef KOLMIRA_LEAK_CHECKS
        QSKIP("needs LeakSanitizer (the asan preset)");
#else
        QFETCH(QByteArray, versionCode);
        QFETCH(QString, dialog);
        {
            ScreenHarness screen(service);
            screen.signIn();
            serveSettings(R"({"home_marquee_text":"News","show_announcement":1,"announcement_title":"Hello",)"
                          R"("announcement_html":"Match day","window_new_update_link":"https://example.test/k.exe",)"
                          R"("window_new_update_text":"Version 6 is out"})",
                          versionCode);
            QVERIFY(screen.open("/home"));
            QTRY_VERIFY(screen.dialogOpen(dialog));
        }
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
    }

    void marqueeText_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<QString>("shown");
        QTest::newRow("service text") << QByteArray(R"({"home_marquee_text":"Goal <b>news</b>"})")
                                      << "Goal <b>news</b>";
        QTest::newRow("empty: welcome") << QByteArray(R"({"home_marquee_text":""})") << "Welcome to Kolmira!";
        QTest::newRow("missing: error") << QByteArray(R"({"marquee_text":"x"})") << "error";
    }
    void marqueeText()
    {
        QFETCH(QByteArray, general);
        QFETCH(QString, shown);
        ScreenHarness screen(service);
        serveSettings(general);
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(screen.requestedPaths().contains("sub/setting/all"));
        QTRY_COMPARE(screen.item("marquee")->property("text").toString(), shown);
        QVERIFY(!screen.dialogOpen("updateDialog") && !screen.dialogOpen("announcementDialog"));
    }

    void logoutFromDialog()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(screen.dialogOpen("announcementDialog")); // the fixtures announce
        screen.press(Qt::Key_Return);
        QTRY_COMPARE(button6Label(screen), QString("Logout"));

        screen.click(screen.item("button6"));
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        QCOMPARE(screen.focusedName(), QString("cancelButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("logoutDialog"));

        screen.click(screen.item("button6"));
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("logOutButton"));
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LoginPage"));
        QCOMPARE(screen.toast(), QString("Logged out successfully"));
        QVERIFY(!screen.dialogOpen("logoutDialog"));
        QCOMPARE(screen.depth(), 2); // the home screen stays below
        QVERIFY(!screen.store().value("api_token").has_value());
        QVERIFY(screen.requestedPaths().contains("sub/logout"));
    }

    // Logout pressed while the start-up notices are still on their way: the update offer
    // and the announcement come first, each closed only by its own button, then the logout
    // dialog; none of them takes another's place.
    void earlyLogoutWaitsForTheNotices()
    {
        ScreenHarness screen(service);
        screen.signIn();
        serveSettings(R"({"home_marquee_text":"News","show_announcement":1,"announcement_title":"Hello",)"
                      R"("announcement_html":"Match day","window_new_update_link":"https://example.test/k.exe",)"
                      R"("window_new_update_text":"Version 6 is out"})",
                      "6", 2500);
        QVERIFY(screen.open("/home"));
        QVERIFY(!screen.dialogOpen("updateDialog")); // Logout is pressed before any notice
        screen.item("button6")->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return); // reads "Login" still, but the stored session is signed in
        QTest::qWait(300);
        QVERIFY(!screen.dialogOpen("logoutDialog"));

        QTRY_VERIFY_WITH_TIMEOUT(screen.dialogOpen("updateDialog"), 5000);
        QTest::qWait(300);
        QVERIFY(!screen.dialogOpen("logoutDialog"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("cancelButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("updateDialog"));
        QTest::qWait(300); // the announcement is being fetched
        QVERIFY(!screen.dialogOpen("logoutDialog"));

        QTRY_VERIFY_WITH_TIMEOUT(screen.dialogOpen("announcementDialog"), 5000);
        QTest::qWait(300);
        QVERIFY(!screen.dialogOpen("logoutDialog"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        QVERIFY(!screen.dialogOpen("announcementDialog"));
        QCOMPARE(button6Label(screen), QString("Logout"));
        QTRY_COMPARE(screen.focusedName(), QString("cancelButton"));
        QTest::qWait(300);
        QVERIFY(screen.dialogOpen("logoutDialog"));

        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!screen.dialogOpen("logoutDialog"));
        QTest::qWait(300);
        QVERIFY(!screen.dialogOpen("updateDialog") && !screen.dialogOpen("announcementDialog"));
        QCOMPARE(screen.currentScreenName(), QString("HomeScreenC"));
        QVERIFY(screen.store().value("api_token").has_value());
    }

    // "Log Out" pressed again while the logout runs: one logout, one login page.
    void slowLogoutRunsOnce()
    {
        ScreenHarness screen(service);
        screen.signIn();
        serveSettings(R"({"home_marquee_text":"News"})"); // nothing to announce
        ContentService::Fault slow;
        slow.path = "/api/sub/logout";
        slow.delayMs = 1500;
        QVERIFY(service.setFault(slow));
        QVERIFY(screen.open("/home"));
        QTRY_COMPARE(button6Label(screen), QString("Logout"));
        screen.click(screen.item("button6"));
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("logOutButton"));
        screen.press(Qt::Key_Return);
        screen.press(Qt::Key_Return);
        screen.press(Qt::Key_Enter);
        QVERIFY(screen.waitForScreen("LoginPage"));
        QTest::qWait(1700); // a second logout would have been answered by now
        QCOMPARE(screen.requestedPaths().count("sub/logout"), 1);
        QCOMPARE(screen.depth(), 2);
    }

    void failedLogoutKeepsDialog()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(screen.dialogOpen("announcementDialog"));
        screen.press(Qt::Key_Return);
        ContentService::Fault refused;
        refused.path = "/api/sub/logout";
        refused.status = 500;
        QVERIFY(service.setFault(refused));
        screen.click(screen.item("button6"));
        QTRY_VERIFY(screen.dialogOpen("logoutDialog"));
        screen.click(screen.item("logOutButton"));
        QTRY_VERIFY(screen.requestedPaths().contains("sub/logout"));
        QTest::qWait(300);
        QVERIFY(screen.dialogOpen("logoutDialog"));
        QCOMPARE(screen.currentScreenName(), QString("HomeScreenC"));
    }

    void loggedOutLoginClearsTheStack()
    {
        ScreenHarness screen(service);
        LogCapture log;
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(log.contains("checkLogin(): is calling"));
        screen.click(screen.item("button6"));
        QVERIFY(screen.waitForScreen("LoginPage"));
        QCOMPARE(screen.depth(), 1);
        QVERIFY(log.contains("Already logged out, navigating to LoginPage."));
    }

    // A program to download comes over https only: another link is refused as an address
    // the browser cannot open, and the dialog stays.
    void downloadLinkMustBeHttps_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://dl.example.test/k.exe" << true;
        QTest::newRow("http") << "http://dl.example.test/k.exe" << false;
    }
    void downloadLinkMustBeHttps()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        BrowserSpy browser;
        LogCapture log;
        ScreenHarness screen(service);
        screen.signIn();
        serveSettings(R"({"home_marquee_text":"News","window_new_update_link":")" + link.toUtf8()
                          + R"(","window_new_update_text":"Version 6 is out"})",
                      "6");
        QVERIFY(screen.open("/home"));
        QTRY_VERIFY(screen.dialogOpen("updateDialog"));
        QCOMPARE(screen.focusedName(), QString("downloadButton"));
        screen.press(Qt::Key_Return);
        if (opens) {
            QTRY_COMPARE(browser.opened, QList<QUrl>{QUrl(link)});
        } else {
            QTRY_VERIFY(log.contains("Could not launch " + link));
            QVERIFY(browser.opened.isEmpty());
        }
        QVERIFY(screen.dialogOpen("updateDialog"));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
