// Opening addresses in the system browser: only http and https (https only for a download),
// failures worded for the console, and the YouTube watch address with nothing but "v" in its query.
#include "shell/App.h"
#include "platform/BrowserLauncher.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrlQuery>

// Checks which addresses are handed to the system browser, without starting one. For the length of
// each test the object registers itself as the handler of four URL schemes, so whatever
// launchInBrowser() lets through is collected in a list that the tests then compare. The watch
// address is checked on its own and then sent along the same path.
class TestBrowser : public QObject
{
    Q_OBJECT
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, "open", so it has to remain a slot taking a QUrl.
    // As a public slot it is not run as a test; Qt Test picks the private ones.
    void open(const QUrl &url) { opened << url; }

private slots:
    void init()
    {
        // Runs before every row, all on the same object, so addresses from the previous row must
        // go.
        opened.clear();
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
        // The refused schemes are caught too: an address let through by mistake lands in the list
        // instead of opening a real program.
        QDesktopServices::setUrlHandler("ftp", this, "open");
        QDesktopServices::setUrlHandler("file", this, "open");
    }
    void cleanup()
    {
        for (const char *scheme : {"https", "http", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void launch_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<AllowedLinks>("allowed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://offers.kolmira.test/download?x=1" << AllowedLinks::Web << true;
        QTest::newRow("http") << "http://example.test/" << AllowedLinks::Web << true;
        QTest::newRow("ftp") << "ftp://example.test/file" << AllowedLinks::Web << false;
        QTest::newRow("file") << "file:///etc/passwd" << AllowedLinks::Web << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << AllowedLinks::Web << false;
        QTest::newRow("no scheme") << "example.test/page" << AllowedLinks::Web << false;
        QTest::newRow("empty") << "" << AllowedLinks::Web << false;
        // A program to download comes over https only.
        QTest::newRow("https download") << "https://dl.kolmira.test/k.exe" << AllowedLinks::HttpsOnly << true;
        QTest::newRow("http download") << "http://dl.kolmira.test/k.exe" << AllowedLinks::HttpsOnly << false;
        // The scheme is matched whatever its case, so capitals do not get round the https rule.
        QTest::newRow("upper-case http download") << "HTTP://dl.kolmira.test/k.exe" << AllowedLinks::HttpsOnly << false;
    }
    void launch()
    {
        QFETCH(QString, address);
        QFETCH(AllowedLinks, allowed);
        QFETCH(bool, opens);
        const auto failure = launchInBrowser(address, allowed);
        // Has to come before the message is read: once it passes, a refused address is known to
        // have a failure to dereference.
        QCOMPARE(!failure.has_value(), opens);
        if (opens)
            QCOMPARE(opened, QList<QUrl>{QUrl(address)});
        else
            QCOMPARE(*failure, "Could not launch " + address);
        if (!opens)
            QVERIFY(opened.isEmpty());
    }

    void youTubeWatchAddress_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "abc"
                               << "v=abc";
        QTest::newRow("dash and underscore") << "dQw4w9W-_Xc"
                                             << "v=dQw4w9W-_Xc";
        // Unescaped, "&" would end the value and "#" would start the fragment, leaving v=a;
        // escaped, the whole id stays in "v".
        QTest::newRow("query characters") << "a&b=c#d"
                                          << "v=a%26b%3Dc%23d";
        QTest::newRow("blank and slash") << "a b/c"
                                         << "v=a%20b%2Fc";
    }
    void youTubeWatchAddress()
    {
        QFETCH(QString, id);
        QFETCH(QString, query);
        // The leading :: is needed because this slot has the same name and hides the free
        // function.
        const QUrl url(::youTubeWatchAddress(id));
        QCOMPARE(url.scheme(), QString("https"));
        QCOMPARE(url.host(), QString("www.youtube.com"));
        QCOMPARE(url.path(), QString("/watch"));
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QCOMPARE(QUrlQuery(url).queryItemValue("v", QUrl::FullyDecoded), id);
        QVERIFY(!launchInBrowser(::youTubeWatchAddress(id)).has_value());
        QCOMPARE(opened.size(), 1);
        // The handler must get the query as it was built: escaping it twice would turn %26 into
        // %2526.
        QCOMPARE(opened.first().query(QUrl::FullyEncoded), query);
    }
};

// QDesktopServices is part of Qt Gui, so this test needs the application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
