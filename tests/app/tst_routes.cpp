// The named routes: exact names only, each naming a screen of the module.
#include "app/Routes.h"

#include <QFile>
#include <QQmlExtensionPlugin>
#include <QTest>

// Checks the route lookup row by row against expected screen files, then walks the route table
// itself to compare its names and look up each screen among the resources linked into this test,
// which the plugin import below pulls in.
Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

class TestRoutes : public QObject
{
    Q_OBJECT
private slots:
    // An empty screen column marks a name that must find no route: "/home" expects its screen,
    // "/home/" and "/Home" expect none.
    void routeFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("login") << "/login" << "screens/LoginPage.qml";
        QTest::newRow("home") << "/home" << "screens/HomeScreenC.qml";
        QTest::newRow("live") << "/live" << "screens/LiveScreen.qml";
        QTest::newRow("highlight") << "/highlight" << "screens/HighlightScreen.qml";
        QTest::newRow("channel") << "/channel" << "screens/ChannelScreen.qml";
        QTest::newRow("movie") << "/movie" << "screens/MovieScreen.qml";
        QTest::newRow("serie") << "/serie" << "screens/SerieScreen.qml";
        QTest::newRow("profile") << "/profile" << "screens/ProfileScreen.qml";
        QTest::newRow("root alone") << "/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letter case") << "/Home" << "";
        QTest::newRow("all capitals") << "/MOVIE" << "";
        QTest::newRow("trailing slash") << "/home/" << "";
        QTest::newRow("no slash") << "home" << "";
        QTest::newRow("blank around") << " /home" << "";
        QTest::newRow("unknown") << "/settings" << "";
    }
    void routeFor()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        // The leading :: is needed: inside the class, the plain name means this slot, which takes
        // no argument.
        const QUrl url = ::routeFor(name);
        QCOMPARE(url, screen.isEmpty() ? QUrl() : moduleFile(screen));
    }

    // The table in its order, and each screen is built into the program.
    void tableOrderAndScreensExist()
    {
        QStringList names;
        for (const Route &route : routeTable()) {
            names << route.name;
            // QFile doesn't open qrc: URLs, so only the path is kept, behind a colon: qrc:/a/B.qml
            // is looked up as :/a/B.qml.
            QVERIFY2(QFile::exists(":" + route.screen.path()), qPrintable(route.screen.toString()));
        }
        // Adding, removing or moving a route fails here until this list follows.
        QCOMPARE(names, (QStringList{"/login", "/home", "/live", "/highlight", "/channel", "/movie", "/serie", "/profile"}));
    }
};

QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"
