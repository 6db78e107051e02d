// The channel screen in the real window against the stand-in service: the two lists and
// their shared loading flag, keys between the category column and the grid, the sources
// dialog and the content gate behind it, failures, and pictures kept in the disk cache.
#include "ServiceTest.h"
#include "LiveTvScreens.h"
#include "LogCapture.h"
#include "shell/NetworkImages.h"

#include <QDir>
#include <QNetworkDiskCache>

using namespace LiveTv;

class TestChannelScreen : public ServiceTest
{
    Q_OBJECT

    static QObject *channelModel(const ScreenHarness &screen) { return model(screen, "channelModel"); }
    static int highlighted(const ScreenHarness &screen)
    {
        return channelModel(screen)->property("highlightedCategory").toInt();
    }
    static int focusedTile(const ScreenHarness &screen)
    {
        return channelModel(screen)->property("focusedTile").toInt();
    }
    static bool loaded(const ScreenHarness &screen)
    {
        QObject *m = channelModel(screen);
        return m && !m->property("categoryLoading").toBool() && !m->property("gridLoading").toBool()
            && findItem(item(screen, "channel0"), "logo"); // a delegate may still be incubating
    }
    // Gives a tile the focus the way the arrows do and activates it with Enter; false when
    // the grid has not built that tile (it builds its tiles over several frames).
    [[nodiscard]] static bool enterTile(ScreenHarness &screen, int index)
    {
        QQuickItem *tile = nullptr;
        if (!QTest::qWaitFor([&] { return (tile = item(screen, QString("channel%1").arg(index))) != nullptr; }, 10000))
            return false;
        tile->forceActiveFocus(Qt::TabFocusReason);
        screen.press(Qt::Key_Return);
        return true;
    }
    static QObject *sourcesDialog(const ScreenHarness &screen) { return screen.dialog("channelSourcesDialog"); }

private slots:
    void init()
    {
        ServiceTest::init();
        QDir(NetworkImages::defaultCacheDir()).removeRecursively();
    }

    // Logos come once: opening the screen again downloads none, and they sit in the disk cache.
    // First of the cases: QML keeps decoded pictures in memory for the whole process, so a
    // later case would find them there and request nothing.
    void logosComeFromTheDiskCacheTheSecondTime()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        auto logo = [&] { return findItem(item(screen, "channel0"), "logo"); };
        QTRY_COMPARE_WITH_TIMEOUT(logo()->property("status").toInt(), 1, kPictureTimeoutMs);
        settlePictures(screen);
        const auto pictureRequests = [&] {
            const QStringList paths = screen.requestedPaths();
            // A broken address is asked for again: failures are not kept.
            return std::count_if(paths.begin(), paths.end(),
                                 [](const QString &p) { return p.startsWith("images/") && !p.contains("/missing/"); });
        };
        QVERIFY(pictureRequests() >= 4);
        const QUrl firstLogo = logo()->property("source").toUrl();
        QNetworkDiskCache cache;
        cache.setCacheDirectory(NetworkImages::defaultCacheDir());
        QVERIFY(cache.metaData(firstLogo).isValid());

        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
        service.clearRequests();
        screen.app().navigate("/channel");
        QVERIFY(screen.waitForScreen("ChannelScreen"));
        QTRY_VERIFY(loaded(screen));
        QTRY_COMPARE_WITH_TIMEOUT(logo()->property("status").toInt(), 1, kPictureTimeoutMs);
        QTest::qWait(500);
        QCOMPARE(pictureRequests(), 0);
    }

    // The first frame shows placeholders and nothing focused; the lists follow.
    void opensWithPlaceholdersThenBothLists()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        service.setFault(delayed("/api/sub/channel/category/get", 800));
        service.setFault(delayed("/api/sub/channel/get", 1200));
        QVERIFY(openSection(screen, "/channel"));
        QVERIFY(shown(screen, "categoryPlaceholders"));
        QVERIFY(shown(screen, "gridPlaceholders"));
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());

        // The category answer comes first and ends the grid's placeholders early.
        QTRY_VERIFY(shown(screen, "categoryList"));
        QVERIFY(!shown(screen, "gridPlaceholders"));
        QCOMPARE(item(screen, "channelGrid")->property("count").toInt(), 0);
        QTRY_COMPARE(item(screen, "channelGrid")->property("count").toInt(), 45);

        QCOMPARE(item(screen, "categoryList")->property("count").toInt(), 9);
        QCOMPARE(item(screen, "category0")->property("text").toString(), QString("All Channel"));
        QCOMPARE(item(screen, "category1")->property("text").toString(), QString("Myanmar"));
        QCOMPARE(highlighted(screen), 0);
        QCOMPARE(focusedTile(screen), -1);
        const QStringList paths = serviceCalls(screen);
        QCOMPARE(count(paths, "sub/channel/category/get"), 1);
        QCOMPARE(count(paths, "sub/channel/get"), 1);
        QCOMPARE(screen.window()->activeFocusItem(), screen.currentScreen());
    }

    // Arrows move the focus; the category highlight follows it and stays when the focus
    // leaves the column; moving over categories loads nothing.
    void arrowsMoveBetweenColumnAndGrid()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        service.clearRequests();

        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("category0"));
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("category1"));
        QCOMPARE(highlighted(screen), 1);
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("channel0"));
        QCOMPARE(focusedTile(screen), 0);
        QCOMPARE(highlighted(screen), 1);
        screen.press(Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("channel1"));
        QCOMPARE(focusedTile(screen), 1);
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("channel3"));
        screen.press(Qt::Key_Left);
        QCOMPARE(screen.focusedName(), QString("channel2"));
        screen.press(Qt::Key_Left);
        QVERIFY(screen.focusedName().startsWith("category"));
        QCOMPARE(focusedTile(screen), -1);
        QCOMPARE(highlighted(screen), screen.focusedName().mid(8).toInt());
        QTest::qWait(200);
        QVERIFY(serviceCalls(screen).isEmpty());
    }

    // The focused tile is always scrolled into view.
    void focusedTileIsScrolledIntoView()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        screen.press(Qt::Key_Down);
        screen.press(Qt::Key_Right);
        press(screen, Qt::Key_Down, 12);
        QCOMPARE(screen.focusedName(), QString("channel24"));
        QQuickItem *grid = item(screen, "channelGrid");
        QQuickItem *tile = item(screen, "channel24");
        const QRectF inGrid = tile->mapRectToItem(grid, QRectF(0, 0, tile->width(), tile->height()));
        QVERIFY(grid->property("contentY").toReal() > 0);
        QVERIFY2(inGrid.top() >= 0 && inGrid.bottom() <= grid->height(), qPrintable(QString::number(inGrid.top())));
    }

    // Freshly shown lists enter one element after the other: a later row and tile are still
    // on their way in when the lists appear, and then show in full.
    void listsEnterOneAfterTheOther()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QQuickItem *row = nullptr;
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((row = item(screen, "category8")) && (tile = item(screen, "channel5")));
        QVERIFY2(row->opacity() < 1, qPrintable(QString::number(row->opacity())));
        QVERIFY2(tile->opacity() < 1, qPrintable(QString::number(tile->opacity())));
        QTRY_COMPARE(row->opacity(), 1.0);
        QTRY_COMPARE(tile->opacity(), 1.0);
        QCOMPARE(tile->scale(), 1.0);
    }

    // Choosing a category loads its channels by id; "All Channel" loads every channel
    // again and brings the grid back to its top.
    void choosingCategories()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        QQuickItem *grid = item(screen, "channelGrid");

        screen.press(Qt::Key_Down);
        screen.press(Qt::Key_Right);
        press(screen, Qt::Key_Down, 8);
        QVERIFY(grid->property("contentY").toReal() > grid->property("originY").toReal());
        screen.press(Qt::Key_Left);
        while (screen.focusedName() != "category0" && screen.focusedName().startsWith("category"))
            screen.press(Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("category0"));
        service.clearRequests();
        screen.press(Qt::Key_Return);
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/channel/get"});
        QTRY_VERIFY(loaded(screen));
        QCOMPARE(grid->property("contentY").toReal(), grid->property("originY").toReal());

        // "News" has the number 7 as its id.
        press(screen, Qt::Key_Down, 3);
        QCOMPARE(item(screen, "category3")->property("text").toString(), QString("News"));
        service.clearRequests();
        screen.press(Qt::Key_Space);
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/channel/get/7"});
        QTRY_COMPARE(grid->property("count").toInt(), 6);
        QCOMPARE(highlighted(screen), 3);
        QCOMPARE(item(screen, "channel0")->property("text").toString(), QString("Delta News 24"));

        // A click chooses too.
        service.clearRequests();
        screen.click(item(screen, "category8"));
        QTRY_COMPARE(serviceCalls(screen), QStringList{"sub/channel/get/9"});
        QTRY_COMPARE(grid->property("count").toInt(), 0);
        QCOMPARE(highlighted(screen), 8);
    }

    // Tiles: the badge, and the poster placeholder for a missing or broken logo.
    void tilesShowBadgesAndLogoPlaceholders()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        // -1 while the grid has not built the tile yet (it builds them over several frames).
        auto logoStatus = [&](int index) {
            QQuickItem *tile = item(screen, QString("channel%1").arg(index));
            QQuickItem *logo = tile ? findItem(tile, "logo") : nullptr;
            return logo ? logo->property("status").toInt() : -1;
        };
        QVERIFY(findItem(item(screen, "channel0"), "premiumBadge"));    // 1001: premium
        QVERIFY(findItem(item(screen, "channel1"), "freeBadge"));       // 1002: free
        QTRY_COMPARE_WITH_TIMEOUT(logoStatus(0), 1, kPictureTimeoutMs); // Image.Ready
        QTRY_COMPARE_WITH_TIMEOUT(logoStatus(11), 3,
                                  kPictureTimeoutMs); // a broken address: Error, the placeholder shows
        QCOMPARE(findItem(item(screen, "channel3"), "logo")->property("source").toUrl(), QUrl()); // none sent
        const QSizeF box = findItem(item(screen, "channel0"), "logoBox")->size();
        QCOMPARE(item(screen, "channel0")->width() / item(screen, "channel0")->height(), 2.2);
        QVERIFY(box.width() <= 300);
    }

    // The dialog: loading, then the list sized 72 px a row between 100 and 350 px.
    void sourcesDialogSizesItsList_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("height");
        QTest::newRow("one source") << 8 << 1 << 100.0;
        QTest::newRow("three sources") << 0 << 3 << 216.0;
        QTest::newRow("ten sources") << 9 << 10 << 350.0;
    }
    void sourcesDialogSizesItsList()
    {
        QFETCH(int, tile);
        QFETCH(int, rows);
        QFETCH(qreal, height);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        service.clearRequests();
        service.setFault(delayed(QString("/api/sub/channel/source/get/%1").arg(1001 + tile), 400));
        QVERIFY(enterTile(screen, tile));
        QTRY_VERIFY(screen.dialogOpen("channelSourcesDialog"));
        QCOMPARE(focusedTile(screen), -1); // the focus went into the dialog
        QVERIFY(shown(screen, "sourcesSpinner"));
        QCOMPARE(item(screen, "sourcesSpinner")->size(), QSizeF(100, 100));
        QTRY_VERIFY(sourcesShown(screen));
        QCOMPARE(serviceCalls(screen), QStringList{QString("sub/channel/source/get/%1").arg(1001 + tile)});
        QQuickItem *list = item(screen, "sourcesList");
        QCOMPARE(list->property("count").toInt(), rows);
        QCOMPARE(list->height(), height);
        QCOMPARE(list->width(), 350.0);

        // The first row has the focus; arrows go through the rows; the last one scrolls into view.
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        press(screen, Qt::Key_Down, rows - 1);
        QCOMPARE(screen.focusedName(), QString("source%1").arg(rows - 1));
        QCOMPARE(list->property("contentY").toReal() > 0, rows * 72 > 350);
        screen.press(Qt::Key_Escape);
        QTRY_VERIFY(!sourcesDialog(screen));
        QCOMPARE(screen.focusedName(), QString("channel%1").arg(tile));
        QCOMPARE(focusedTile(screen), tile);
        QCOMPARE(screen.currentScreenName(), QString("ChannelScreen"));
    }

    void sourcesDialogMessages_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data") << 200 << QByteArray("{\"status\":\"success\",\"message\":\"ok\"}")
                                 << "No sources found.";
        QTest::newRow("empty") << 200 << QByteArray("{\"status\":\"success\",\"data\":[]}") << "No sources found.";
        QTest::newRow("refused")
            << 200 << QByteArray("{\"status\":\"error\",\"message\":\"Expired\"}")
            << "Failed to load sources: {\"status\":\"error\",\"message\":\"Expired\"}" /* as received */;
        QTest::newRow("500") << 500 << QByteArray() << "Failed to load sources: HTTP status 500";
        QTest::newRow("markup stays text")
            << 200 << QByteArray("{\"status\":\"<b>no</b>\"}") << "Failed to load sources: {\"status\":\"<b>no</b>\"}";
    }
    void sourcesDialogMessages()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        service.setFault(answered("/api/sub/channel/source/get/1002", status, body));
        QVERIFY(enterTile(screen, 1));
        QTRY_VERIFY(shown(screen, "sourcesMessage"));
        QCOMPARE(item(screen, "sourcesMessage")->property("text").toString(), message);
        QCOMPARE(item(screen, "sourcesMessage")->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(!shown(screen, "sourcesList"));
        // Only "Close" is left to reach.
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("closeButton"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(!sourcesDialog(screen));
    }

    // A click beside the dialog closes it.
    void clickBesideClosesTheDialog()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        screen.click(item(screen, "channel0"));
        QTRY_VERIFY(sourcesShown(screen));
        QCOMPARE(item(screen, "sourcesHeading")->property("item").value<QQuickItem *>()->property("text").toString(),
                 QString("Sources for Golden Lotus TV"));
        QTest::mouseClick(screen.window(), Qt::LeftButton, {}, QPoint(4, screen.window()->height() - 4));
        QTRY_VERIFY(!sourcesDialog(screen));
    }

    // A premium account gets the live player with the source's header; the dialog waits
    // under it and comes back with Back. A free account gets the premium dialog.
    void sourceGoesThroughTheGate()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        QVERIFY(enterTile(screen, 0));
        QTRY_VERIFY(sourcesShown(screen));
        QTRY_COMPARE(screen.focusedName(), QString("source0")); // the dialog opens ready
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        QVERIFY(screen.currentScreen()->property("url").toString().endsWith("/media/protected/index.m3u8"));
        QCOMPARE(screen.currentScreen()->property("header").toString(),
                 QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        QTRY_VERIFY(!screen.dialogOpen("channelSourcesDialog"));
        QVERIFY(!screen.dialogOpen("premiumDialog"));

        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("ChannelScreen"));
        QTRY_VERIFY(screen.dialogOpen("channelSourcesDialog"));
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        // A source without a header: the empty text.
        screen.press(Qt::Key_Down);
        screen.press(Qt::Key_Return);
        QVERIFY(screen.waitForScreen("LivePlayerScreen"));
        QCOMPARE(screen.currentScreen()->property("header").toString(), QString());
    }

    void freeAccountGetsThePremiumDialog()
    {
        LiveTvHarness screen(service);
        signIn(screen, false);
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        QVERIFY(enterTile(screen, 8));
        QTRY_VERIFY(sourcesShown(screen));
        QTRY_COMPARE(screen.focusedName(), QString("source0"));
        screen.press(Qt::Key_Return);
        QTRY_VERIFY(screen.dialogOpen("premiumDialog"));
        QTest::qWait(200);
        QCOMPARE(screen.currentScreenName(), QString("ChannelScreen"));
        QVERIFY(screen.dialogOpen("channelSourcesDialog"));
    }

    // Each list call failing: the state its screen gives, and the keys still work (Back leaves).
    void failingListCalls_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("categoryPlaceholders");
        QTest::addColumn<bool>("gridPlaceholders");
        QTest::addColumn<int>("tiles");
        const QByteArray malformed("{\"status\":\"success\",\"data\":");
        QTest::newRow("categories 500") << "category/get" << 0 << 500 << QByteArray() << true << false << 45;
        QTest::newRow("categories malformed") << "category/get" << 0 << 200 << malformed << true << false << 45;
        QTest::newRow("categories refused")
            << "category/get" << 0 << 200 << QByteArray("{\"status\":\"error\"}") << true << false << 45;
        QTest::newRow("categories never answer") << "category/get" << 60000 << 0 << QByteArray() << true << false << 45;
        QTest::newRow("channels 500") << "get" << 0 << 500 << QByteArray() << false << false << 0;
        QTest::newRow("channels malformed") << "get" << 0 << 200 << malformed << false << false << 0;
        // The category answer ends the grid's placeholders: an empty grid until the channels come.
        QTest::newRow("channels never answer") << "get" << 60000 << 0 << QByteArray() << false << false << 0;
    }
    void failingListCalls()
    {
        QFETCH(QString, path);
        QFETCH(int, delayMs);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, categoryPlaceholders);
        QFETCH(bool, gridPlaceholders);
        QFETCH(int, tiles);
        LiveTvHarness screen(service);
        signIn(screen, true);
        service.setFault(failure("/api/sub/channel/" + path, delayMs, status, body));
        LogCapture log;
        QVERIFY(openSection(screen, "/channel"));
        QObject *m = channelModel(screen);
        // The other call answers; this one fails (or keeps waiting).
        QTRY_VERIFY(m->property("categoryLoading").toBool() == categoryPlaceholders
                    && m->property("gridLoading").toBool() == gridPlaceholders
                    && item(screen, "channelGrid")->property("count").toInt() == tiles);
        QTest::qWait(300);
        QCOMPARE(shown(screen, "categoryPlaceholders"), categoryPlaceholders);
        QCOMPARE(shown(screen, "gridPlaceholders"), gridPlaceholders);
        if (status == 500 || !body.startsWith("{\"status\":\"error"))
            QCOMPARE(log.anyStartsWith("Error fetching channel"), delayMs == 0);

        // Still worked by keys: the first arrow enters, another moves on, Back leaves.
        screen.press(Qt::Key_Down);
        const QString first = screen.focusedName();
        QVERIFY(!first.isEmpty());
        screen.press(Qt::Key_Up);
        settlePictures(screen);
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
        service.clearFaults(); // lets a waiting answer arrive for a screen that is gone
        QTest::qWait(300);
        QCOMPARE(screen.currentScreenName(), kFirstScreen);
    }

    // Leaving while the logos are still on their way and coming back: they all show.
    void logosShowAfterLeavingMidDownload()
    {
        LiveTvHarness screen(service);
        signIn(screen, true);
        service.setFault(delayed("/api/images/channel/golden-lotus-tv.svg", 800));
        QVERIFY(openSection(screen, "/channel"));
        QTRY_VERIFY(loaded(screen));
        screen.press(Qt::Key_Escape);
        QVERIFY(screen.waitForScreen(kFirstScreen));
        QTest::qWait(1000);
        screen.app().navigate("/channel");
        QVERIFY(screen.waitForScreen("ChannelScreen"));
        QTRY_VERIFY(loaded(screen));
        QTRY_COMPARE_WITH_TIMEOUT(findItem(item(screen, "channel0"), "logo")->property("status").toInt(), 1,
                                  kPictureTimeoutMs);
    }
};

QTEST_MAIN(TestChannelScreen)
#include "tst_channel_screen.moc"
