// The favourite series screen in the real window against the stand-in service, reached
// from the catalogue's Favourites button: what each account sees, and the current card's
// frame staying when the focus leaves the grid.
#include "ServiceTest.h"
#include "SerieScreens.h"
#include "grid/GridItems.h"

using namespace SerieScreens;

class TestSerieFavourite : public ServiceTest
{
    Q_OBJECT
    static bool emptyTextShown(const ScreenHarness &screen)
    {
        QQuickItem *text = screen.item("emptyText");
        return text && text->isVisible() && text->property("text").toString() == "No Favourite Series";
    }
    static int cardCount(const ScreenHarness &screen)
    {
        return model(screen, "favouriteModel")->property("cards").value<QObject *>()->property("count").toInt();
    }
    // A card of this screen (the catalogue's tiles underneath have the same names).
    static QQuickItem *card(const ScreenHarness &screen, int index)
    {
        return findItem(screen.currentScreen(), QString("GridItem %1").arg(index));
    }
    static qreal frameOpacity(const ScreenHarness &screen, int index)
    {
        return findItem(card(screen, index), "currentFrame")->opacity();
    }

private slots:
    // The Favourites button opens the list of the signed-in account; without an e-mail
    // nothing is asked for.
    void listPerAccount_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("cards");
        QTest::newRow("premium, one favourite series")
            << DemoAccounts::premiumEmail << DemoAccounts::premiumPassword << 1;
        QTest::newRow("favourite movies only") << DemoAccounts::freeEmail << DemoAccounts::freePassword << 0;
        QTest::newRow("no e-mail stored") << QString() << QString() << 0;
    }
    void listPerAccount()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, cards);
        ScreenHarness screen(service);
        if (!email.isEmpty())
            screen.signIn(qPrintable(email), qPrintable(password));
        QVERIFY(openSection(screen, "/serie"));
        // A first page gives its first tile the focus when it comes: only then is it moved.
        QObject *catalogue = model(screen, "serieModel");
        QTRY_VERIFY(!catalogue->property("paging").value<QObject *>()->property("loading").toBool());
        const int tiles = catalogue->property("items").value<QObject *>()->property("count").toInt();
        QTRY_VERIFY(tiles == 0 || screen.focusedName() == "GridItem 0");
        screen.item("favouriteButton")->forceActiveFocus(Qt::TabFocusReason);
        service.clearRequests();
        service.setFault(delayed("/api/sub/favourite/get", 1500));
        press(screen, Qt::Key_Return);
        QVERIFY(screen.waitForScreen("SerieFavourite"));
        QVERIFY(emptyTextShown(screen)); // also while the request is out
        QSignalSpy listed(model(screen, "favouriteModel")->property("cards").value<QObject *>(), SIGNAL(modelReset()));
        if (email.isEmpty())
            QTest::qWait(500); // nothing is asked for, so nothing is waited for
        else
            QVERIFY(listed.wait(15000));
        QCOMPARE(cardCount(screen), cards);
        QCOMPARE(emptyTextShown(screen), cards == 0);
        if (email.isEmpty()) {
            QCOMPARE(screen.requestedPaths().filter("sub/favourite/").size(), 0);
        } else {
            QCOMPARE(screen.requestBody("sub/favourite/get"),
                     QJsonObject({{"user_email", email}, {"content_type", "serie"}}));
        }
        press(screen, Qt::Key_Escape);
        QVERIFY(screen.waitForScreen("SerieScreen"));
    }

    // The rating badge shows the record's rating as sent, of any type, and nothing (not 0)
    // when there is none.
    void ratingAsSent()
    {
        service.setFault(answered("/api/sub/favourite/get", 200, R"({"status":"success","data":{"data":[
            {"content_id":2,"content_name":"A","rating":"7.5","year":2020},
            {"content_id":3,"content_name":"B","rating":8},
            {"content_id":4,"content_name":"C"},
            {"content_id":5,"rating":null}]}})"));
        ScreenHarness screen(service);
        screen.signIn();
        screen.store().setValue("isPremium", QString("1"));
        QVERIFY(openSection(screen, "/serie"));
        QVERIFY(screen.open(&App::openSerieFavourite));
        QTRY_COMPARE(cardCount(screen), 4);
        const GridItems *items = model(screen, "favouriteModel")->property("cards").value<GridItems *>();
        QStringList ratings;
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            const QVariantMap favourite = items->at(i);
            ratings << favourite.value("rating").toString();
            names << favourite.value("name").toString();
        }
        QCOMPARE(ratings, (QStringList{"7.5", "8", "", ""}));
        QCOMPARE(names, (QStringList{"A", "B", "C", "Unknown"}));
    }

    // No card is current at first; the card that had the focus keeps its amber frame when
    // the focus goes up to the back arrow.
    void currentCardKeepsItsFrame()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie", {1144, 700}));
        QVERIFY(screen.open(&App::openSerieFavourite));
        QTRY_COMPARE(cardCount(screen), 1);
        QTRY_VERIFY(card(screen, 0) && card(screen, 0)->width() > 0);
        QCOMPARE(card(screen, 0)->width(), 200.0);
        QCOMPARE(card(screen, 0)->height(), 300.0);
        QTest::qWait(300);
        QCOMPARE(frameOpacity(screen, 0), 0.0);

        press(screen, Qt::Key_Down);
        QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
        QTRY_COMPARE(frameOpacity(screen, 0), 1.0);
        press(screen, Qt::Key_Up);
        QCOMPARE(screen.focusedName(), QString("backButton"));
        QTest::qWait(300);
        QCOMPARE(frameOpacity(screen, 0), 1.0);
    }

    // Opening a card goes through the advertisement rule on both paths, key and click: a
    // free account with the ad switch on sees the ad, then the series' details.
    void openingACard_data()
    {
        QTest::addColumn<bool>("premium");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<bool>("ad");
        QTest::newRow("free, Enter") << false << false << true;
        QTest::newRow("free, click") << false << true << true;
        QTest::newRow("premium, click") << true << true << false;
    }
    void openingACard()
    {
        QFETCH(bool, premium);
        QFETCH(bool, byClick);
        QFETCH(bool, ad);
        ScreenHarness screen(service);
        screen.signIn(); // the account with a favourite series; the flags decide who it is
        if (premium)
            screen.store().setValue("isPremium", QString("1"));
        else
            becomeFreeWithAds(screen);
        QVERIFY(openSection(screen, "/serie"));
        QVERIFY(screen.open(&App::openSerieFavourite));
        QTRY_COMPARE(cardCount(screen), 1);
        QTRY_VERIFY(card(screen, 0));
        const QVariantMap favourite = model(screen, "favouriteModel")->property("cards").value<GridItems *>()->at(0);
        QVERIFY(favourite.value("contentId").toLongLong() > 0);
        PushLog pushes(screen.app());

        if (byClick) {
            screen.click(card(screen, 0));
        } else {
            press(screen, Qt::Key_Down);
            QTRY_COMPARE(screen.focusedName(), QString("GridItem 0"));
            press(screen, Qt::Key_Return);
        }
        if (ad) {
            QTRY_VERIFY(adShown(screen));
            QCOMPARE(pushes.spy.size(), 0);
        }
        QTRY_COMPARE(pushes.spy.size(), 1);
        QVERIFY(!adShown(screen));
        QCOMPARE(pushes.lastFile(), QString("SerieInfoScreen.qml"));
        QCOMPARE(pushes.lastProperties().value("serieId").toLongLong(), favourite.value("contentId").toLongLong());
        QVERIFY(screen.waitForScreen("SerieInfoScreen"));
    }
};

QTEST_MAIN(TestSerieFavourite)
#include "tst_serie_favourite.moc"
