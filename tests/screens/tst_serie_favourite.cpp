// The favourite series screen in the real window against the stand-in service, reached
// from the catalogue's Favourites button: what each account sees, and the current card's
// frame staying when the focus leaves the grid.
#include "SerieScreens.h"

using namespace SerieScreens;

class TestSerieFavourite : public QObject
{
    Q_OBJECT
    ContentService service;

    static bool emptyTextShown(const ScreenHarness &screen)
    {
        QQuickItem *text = screen.item("emptyText");
        return text && text->isVisible() && text->property("text").toString() == "No Favourite Series";
    }
    static int cardCount(const ScreenHarness &screen)
    {
        return model(screen, "favouriteModel")->property("items").value<QObject *>()->property("count").toInt();
    }
    static qreal frameOpacity(const ScreenHarness &screen, int index)
    {
        return ScreenHarness::findItem(screen.item(QString("GridItem %1").arg(index)), "currentFrame")->opacity();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
    }
    void init() { service.reset(); }

    // The Favourites button opens the list of the signed-in account; without an e-mail
    // nothing is asked for.
    void listPerAccount_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("cards");
        QTest::newRow("premium, one favourite series") << DemoAccounts::premiumEmail << DemoAccounts::premiumPassword << 1;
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
        screen.item("favouriteButton")->forceActiveFocus(Qt::TabFocusReason);
        service.clearRequests();
        press(screen, Qt::Key_Return);
        QVERIFY(screen.waitForScreen("SerieFavourite"));
        QVERIFY(emptyTextShown(screen)); // also while the request is out
        QTest::qWait(500);
        QTRY_COMPARE(cardCount(screen), cards);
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

    // No card is current at first; the card that had the focus keeps its amber frame when
    // the focus goes up to the back arrow.
    void currentCardKeepsItsFrame()
    {
        ScreenHarness screen(service);
        screen.signIn();
        QVERIFY(openSection(screen, "/serie", {1144, 700}));
        screen.app().pushScreen("screens/SerieFavourite.qml");
        QVERIFY(screen.waitForScreen("SerieFavourite"));
        QTRY_COMPARE(cardCount(screen), 1);
        QQuickItem *card = screen.item("GridItem 0");
        QTRY_VERIFY(card && card->width() > 0);
        QCOMPARE(card->width(), 200.0);
        QCOMPARE(card->height(), 300.0);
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
};

QTEST_MAIN(TestSerieFavourite)
#include "tst_serie_favourite.moc"
