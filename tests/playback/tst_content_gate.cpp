// The gate in front of every stream: its decision over premium flag x content type x source
// type, and what each decision opens in the real window (player screen with its arguments,
// the browser, the premium dialog, or nothing).
#include "BrowserSpy.h"
#include "LogCapture.h"
#include "ScreenHarness.h"
#include "account/ContentGate.h"

#include <QQmlExtensionPlugin>

// A statically linked QML module is reached only by name at run time, so this reference is what
// makes the linker keep its plugin and with it the player screens.
Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

using ContentGate::Opens;

class TestContentGate : public QObject
{
    Q_OBJECT
    ContentService service;
    BrowserSpy browser;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
    }
    // Qt Test runs this before each data row as well as each test, so an address opened by one row
    // cannot fail the exact list comparison of the next.
    void init() { browser.opened.clear(); }

    void decision_data()
    {
        QTest::addColumn<std::optional<QString>>("premium");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("sourceType");
        QTest::addColumn<Opens>("opens");
        // Typed as the optional itself, because the stream operator of a data row checks that each
        // value has exactly its column's type; a bare QString would not match.
        const std::optional<QString> premium = QString("1");
        QTest::newRow("premium vod m3u8") << premium << "vod"
                                          << "m3u8" << Opens::MediaPlayer;
        QTest::newRow("premium vod mp4/mkv") << premium << "vod"
                                             << "mp4/mkv" << Opens::MediaPlayer;
        // YouTube goes to the browser for both known content types, while for the other known
        // sources the content type picks the player.
        QTest::newRow("premium vod youtube") << premium << "vod"
                                             << "youtube" << Opens::Browser;
        QTest::newRow("premium live m3u8") << premium << "live"
                                           << "m3u8" << Opens::LivePlayer;
        QTest::newRow("premium live mp4/mkv") << premium << "live"
                                              << "mp4/mkv" << Opens::LivePlayer;
        QTest::newRow("premium live youtube") << premium << "live"
                                              << "youtube" << Opens::Browser;
        // "mp4/mkv" is one whole value, not a list of alternatives, so "mp4" alone matches no
        // source type and nothing opens.
        QTest::newRow("premium vod other source") << premium << "vod"
                                                  << "mp4" << Opens::Nothing;
        QTest::newRow("premium live empty source") << premium << "live"
                                                   << "" << Opens::Nothing;
        QTest::newRow("premium source in capitals") << premium << "live"
                                                    << "M3U8" << Opens::Nothing;
        QTest::newRow("premium other content") << premium << "movie"
                                               << "m3u8" << Opens::Nothing;
        // The source alone would lead to the browser, so this row shows that the content type must
        // be known, in its exact case, even where it makes no difference to the target.
        QTest::newRow("premium content in capitals") << premium << "VOD"
                                                     << "youtube" << Opens::Nothing;
        // Anything but the exact text "1" is free, whatever would have opened.
        QTest::newRow("no flag") << std::optional<QString>() << "vod"
                                 << "m3u8" << Opens::PremiumDialog;
        QTest::newRow("flag 0") << std::optional<QString>("0") << "live"
                                << "m3u8" << Opens::PremiumDialog;
        QTest::newRow("flag true") << std::optional<QString>("true") << "live"
                                   << "youtube" << Opens::PremiumDialog;
        QTest::newRow("flag 1 with a blank") << std::optional<QString>("1 ") << "vod"
                                             << "mp4/mkv" << Opens::PremiumDialog;
        QTest::newRow("flag empty") << std::optional<QString>("") << "vod"
                                    << "m3u8" << Opens::PremiumDialog;
        // With the flag "1" this source would open nothing. Getting the dialog instead shows that
        // the flag is judged before the source and content types.
        QTest::newRow("free, unknown source") << std::optional<QString>("0") << "vod"
                                              << "dash" << Opens::PremiumDialog;
        QTest::newRow("free, unknown content") << std::optional<QString>() << "radio"
                                               << "m3u8" << Opens::PremiumDialog;
    }
    void decision()
    {
        QFETCH(std::optional<QString>, premium);
        QFETCH(QString, contentType);
        QFETCH(QString, sourceType);
        QFETCH(Opens, opens);
        QCOMPARE(ContentGate::decide(premium, contentType, sourceType), opens);
    }

    // What checkAndGo opens on the current screen; the arguments each player gets.
    void opensOnTheCurrentScreen_data()
    {
        QTest::addColumn<QString>("premium"); // "" for no flag
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("sourceType");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("screen"); // pushed screen, or ""
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("browserUrl"); // or ""
        QTest::addColumn<bool>("premiumDialog");
        // Whether the "Type is vod" line is expected. It goes with premium and "vod" together, not
        // with something opening: the unknown source "dash" is logged although nothing opens,
        // while the "vod" row without a flag is not.
        QTest::addColumn<bool>("vodLogged");

        const QString movie = "https://cdn.example/movie.mp4";
        const QString channel = "https://cdn.example/live/index.m3u8";
        const QString header = "{\"Referer\":\"https://stream.example/\"}";
        // The header is empty here and so is missing from the expected arguments; the title passed
        // to checkAndGo() is the fixed "Episode 3" in every row, but only this screen is expected
        // to have it.
        QTest::newRow("episode mp4/mkv") << "1"
                                         << ""
                                         << "mp4/mkv"
                                         << "vod" << movie << "MediaPlayerScreen"
                                         << QVariantMap{{"url", movie}, {"live", false}, {"title", "Episode 3"}} << ""
                                         << false << true;
        QTest::newRow("channel m3u8 with header")
            << "1" << header << "m3u8"
            << "live" << channel << "LivePlayerScreen"
            << QVariantMap{{"url", channel}, {"live", true}, {"header", header}} << "" << false << false;
        QTest::newRow("movie youtube") << "1"
                                       << ""
                                       << "youtube"
                                       << "vod"
                                       << "dQw4w9WgXcQ"
                                       << "" << QVariantMap{} << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << false
                                       << true;
        // Unencoded, the "&" would end the v parameter and leave "a" as the id. Encoded, "a&b=c"
        // becomes "a%26b%3Dc" and stays one value. The header has no place in a browser address
        // and is dropped.
        QTest::newRow("channel youtube, id needing encoding")
            << "1" << header << "youtube"
            << "live"
            << "a&b=c"
            << "" << QVariantMap{} << "https://www.youtube.com/watch?v=a%26b%3Dc" << false << false;
        QTest::newRow("premium, unknown source") << "1"
                                                 << ""
                                                 << "dash"
                                                 << "vod" << movie << "" << QVariantMap{} << "" << false << true;
        // Unlike the unknown source above, this row expects no log line, since its content type is
        // not "vod".
        QTest::newRow("premium, unknown content") << "1"
                                                  << ""
                                                  << "m3u8"
                                                  << "radio" << channel << "" << QVariantMap{} << "" << false << false;
        QTest::newRow("free") << "0"
                              << ""
                              << "m3u8"
                              << "live" << channel << "" << QVariantMap{} << "" << true << false;
        QTest::newRow("no flag, youtube") << ""
                                          << ""
                                          << "youtube"
                                          << "vod"
                                          << "abc"
                                          << "" << QVariantMap{} << "" << true << false;
    }
    void opensOnTheCurrentScreen()
    {
        QFETCH(QString, premium);
        QFETCH(QString, header);
        QFETCH(QString, sourceType);
        QFETCH(QString, contentType);
        QFETCH(QString, address);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, browserUrl);
        QFETCH(bool, premiumDialog);
        QFETCH(bool, vodLogged);

        ScreenHarness harness(service);
        // The empty text stands for no flag in this table, so it becomes nullopt here; a flag that
        // is present but empty is covered by decision_data() instead.
        harness.store().setValue("isPremium", premium.isEmpty() ? std::nullopt : std::optional(premium));
        QVERIFY(harness.open("/profile"));
        // Must exist before checkAndGo() is called, or the line looked for at the end could be
        // missed.
        LogCapture log;

        harness.app().checkAndGo(header, "Episode 3", sourceType, contentType, address);
        if (!screen.isEmpty()) {
            QVERIFY(harness.waitForScreen(screen));
            // The profile screen stays underneath, so one push gives a depth of 2; a player pushed
            // twice would give 3.
            QCOMPARE(harness.depth(), 2);
            // Only the listed arguments are compared, by property name. Where a property must be
            // absent, the check after the loop expects the invalid QVariant that
            // QObject::property() returns for an unknown name.
            for (auto argument = arguments.begin(); argument != arguments.end(); ++argument)
                QCOMPARE(harness.currentScreen()->property(argument.key().toUtf8()), argument.value());
            // The live player never gets the title, the on-demand player never the header.
            QCOMPARE(harness.currentScreen()->property(screen == "LivePlayerScreen" ? "title" : "header"), QVariant());
        } else {
            // There is no event to wait for when no screen should appear, so a fixed pause gives a
            // wrongly pushed one time to show up before the name and depth are compared.
            QTest::qWait(300);
            QCOMPARE(harness.currentScreenName(), QString("ProfileScreen"));
            QCOMPARE(harness.depth(), 1);
        }
        // Comparing the whole list also catches an address opened twice, and a browser opened in
        // addition to a player or the dialog.
        QCOMPARE(browser.opened, browserUrl.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(browserUrl)});
        QCOMPARE(harness.dialogOpen("premiumDialog"), premiumDialog);
        // The source type is part of the text, so for the "dash" row the line must end in "dash";
        // for rows with false it must not appear at all.
        QCOMPARE(log.contains("Type is vod and source type is " + sourceType), vodLogged);
    }

    // The premium dialog closes with OK, Back or a click beside it; the screen stays.
    void premiumDialogCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Back") << "back";
        QTest::newRow("click beside") << "outside";
    }
    // No premium flag is set here, so a live m3u8 channel, which would open the live player for a
    // premium user, brings up the dialog. Each row then closes it in its own way.
    void premiumDialogCloses()
    {
        QFETCH(QString, how);
        ScreenHarness harness(service);
        QVERIFY(harness.open("/profile"));
        harness.app().checkAndGo({}, "Channel", "m3u8", "live", "https://cdn.example/a.m3u8");
        QTRY_VERIFY(harness.dialogOpen("premiumDialog"));
        QCOMPARE(harness.dialog("premiumDialog")->property("title").toString(), QString("Premium User သီးသန့်"));
        // Focus may arrive after the dialog counts as open. Waiting for it matters for the "ok"
        // row, where Return is only a key press and acts on whatever has the focus.
        QTRY_COMPARE(harness.focusedName(), QString("okButton"));

        // Escape plays Back. The click lands 5 pixels from the left edge and 5 above the bottom,
        // at (5, 715) in a window 720 high, which has to lie outside the dialog for the row to
        // mean anything.
        if (how == "ok")
            harness.press(Qt::Key_Return);
        else if (how == "back")
            harness.press(Qt::Key_Escape);
        else
            QTest::mouseClick(harness.window(), Qt::LeftButton, {}, QPoint(5, harness.window()->height() - 5));
        QTRY_VERIFY(!harness.dialogOpen("premiumDialog"));
        // A Back or a click that went through the dialog to the screen below could have left the
        // profile or opened something, so name and depth are checked again once the dialog is
        // gone.
        QCOMPARE(harness.currentScreenName(), QString("ProfileScreen"));
        QCOMPARE(harness.depth(), 1);
    }
};

// The harness opens a real window, so the test needs the application object with GUI support that
// this macro creates before the tests run.
QTEST_MAIN(TestContentGate)
#include "tst_content_gate.moc"
