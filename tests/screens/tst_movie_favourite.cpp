// The favourite movies in the real window against the stand-in service: reached by the
// catalogue's Favourite button, the request with the stored e-mail (none without one), the
// cards and their size, the amber frame on the focused card, the empty text, and the ad
// rule before the details open.
#include "ServiceTest.h"
#include "MovieScreens.h"

#include <QJsonObject>

using namespace MovieScreens;

class TestMovieFavourite : public ServiceTest
{
    Q_OBJECT
    static bool openFavourites(ScreenHarness &screen)
    {
        if (!screen.load())
            return false;
        return screen.open(&App::openMovieFavourite);
    }
    static bool adShown(const ScreenHarness &screen) { return screen.openPopup("interstitialAd") != nullptr; }

private slots:
    // The catalogue's Favourite button opens the list: the account's movie favourites only,
    // (W - 144) / 5 wide and half as high again, none focused until an arrow is pressed.
    void cards()
    {
        LiveTvHarness screen(service);
        QVERIFY(openCatalogue(screen));
        screen.window()->resize(1024, 768);
        QVERIFY(focusTopRow(screen, "favouriteButton"));
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QVERIFY(screen.waitForScreen("MovieFavourite"));
        QTRY_COMPARE(gridCount(screen), 2);
        QCOMPARE(serviceCalls(screen), QStringList{"sub/favourite/get"});
        QCOMPARE(screen.requestBody("sub/favourite/get"),
                 QJsonObject({{"user_email", DemoAccounts::premiumEmail}, {"content_type", "movie"}}));
        QCOMPARE(part(screen, "title")->property("text").toString(), QString("Movie Favorites"));
        QVERIFY(!partShown(screen, "emptyText"));
        QCOMPARE(tilePart(screen, 0, "name")->property("text").toString(), QString("The Lantern Keeper"));
        QCOMPARE(tilePart(screen, 1, "name")->property("text").toString(), QString("Monsoon Express"));
        QCOMPARE(tilePart(screen, 1, "ratingBadge")->property("text").toString(), QString("6.9"));
        QCOMPARE(tilePart(screen, 1, "yearBadge")->property("text").toString(), QString("2019"));
        QCOMPARE(tile(screen, 0)->size(), QSizeF(176, 264));
        // Five columns at any width: no tier changes them.
        for (const int width : {640, 1600}) {
            screen.window()->resize(width, 768);
            const qreal cardWidth = (width - 144) / 5.0;
            QTRY_COMPARE(tile(screen, 0)->size(), QSizeF(cardWidth, 1.5 * cardWidth));
        }
        screen.window()->resize(1024, 768);

        QTest::qWait(200);
        QVERIFY(!screen.focusedName().startsWith("GridItem"));
        auto framed
            = [&](int index) { return tilePart(screen, index, "currentFrame")->property("opacity").toReal() > 0.99; };
        QVERIFY(!framed(0) && !framed(1));
        press(screen, Qt::Key_Right);
        press(screen, Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("GridItem 1"));
        QTRY_VERIFY(framed(1) && !framed(0));
        settlePictures(screen);
    }

    // Every way to an empty list shows "No Favourite Movies"; without a stored e-mail
    // nothing is asked.
    void empty_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no stored e-mail") << false << 0 << QByteArray();
        QTest::newRow("no favourites") << true << 200
                                       << QByteArray(R"({"status":"success","message":"ok","data":{"data":[]}})");
        QTest::newRow("refused") << true << 500 << QByteArray(R"({"status":"error","message":"down"})");
        QTest::newRow("not success") << true << 200
                                     << QByteArray(
                                            R"({"status":"failed","message":"no","data":{"data":[{"content_id":1}]}})");
    }
    void empty()
    {
        QFETCH(bool, email);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LiveTvHarness screen(service);
        signIn(screen, true);
        if (!email)
            screen.store().remove("email");
        if (status)
            service.setFault(answered("/api/sub/favourite/get", status, body));
        QVERIFY(openFavourites(screen));
        QTRY_COMPARE(count(serviceCalls(screen), "sub/favourite/get"), email ? 1 : 0);
        QTest::qWait(300);
        QCOMPARE(gridCount(screen), 0);
        QVERIFY(partShown(screen, "emptyText"));
        QCOMPARE(part(screen, "emptyText")->property("text").toString(), QString("No Favourite Movies"));
    }

    // A card opens the details of its movie; a free account with the ad switch on sees the
    // image ad first, anybody else goes straight there.
    void adBeforeDetails_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<QString>("enableLocalAds");
        QTest::addColumn<bool>("ad");
        QTest::newRow("free, ads on") << false << "1" << true;
        QTest::newRow("free, ads off") << false << "0" << false;
        QTest::newRow("premium, ads on") << true << "1" << false;
    }
    void adBeforeDetails()
    {
        QFETCH(bool, premium);
        QFETCH(QString, enableLocalAds);
        QFETCH(bool, ad);
        LiveTvHarness screen(service);
        screen.app().setAdTickMs(150);
        signIn(screen, premium);
        QCoro::waitFor(screen.context().auth.getAndSaveAdssetting());
        screen.store().setValue("enableLocalAds", enableLocalAds);
        QVERIFY(openFavourites(screen));
        QTRY_VERIFY(gridCount(screen) > 0);
        const qint64 expected = premium ? 1 : 2;
        press(screen, Qt::Key_Right);
        QCOMPARE(screen.focusedName(), QString("GridItem 0"));
        press(screen, Qt::Key_Return);
        if (ad) {
            QTRY_VERIFY(adShown(screen));
            QCOMPARE(screen.currentScreenName(), QString("MovieFavourite"));
        }
        QVERIFY(screen.waitForScreen("MovieInfoScreen"));
        QVERIFY(!adShown(screen));
        QCOMPARE(screen.currentScreen()->property("contentId").toLongLong(), expected);
        settlePictures(screen);
    }
};

QTEST_MAIN(TestMovieFavourite)
#include "tst_movie_favourite.moc"
