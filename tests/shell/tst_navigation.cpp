// Where App's navigation leads, without a window: the named routes (exact names only) and
// the destinations that open a screen with what it shows, each naming a screen of the module.
#include "shell/App.h"
#include "shell/AppContext.h"
#include "shell/Routes.h"

#include <QFile>
#include <QQmlExtensionPlugin>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A call of one of App's destinations, as a table's column.
using Open = std::function<void(App &)>;
// Lets a QVariant carry an Open, which is how the test table stores the call in
// destinations_data() and QFETCH hands it back in destinations().
Q_DECLARE_METATYPE(Open)

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    // An empty screen stands for a name that must lead nowhere. The first eight rows cover each
    // name that tableOrderAndScreensExist() lists, so a new route needs a row here as well as an
    // entry there.
    void routeFor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("login") << "/login"
                               << "screens/LoginPage.qml";
        QTest::newRow("home") << "/home"
                              << "screens/HomeScreenC.qml";
        QTest::newRow("live") << "/live"
                              << "screens/LiveScreen.qml";
        QTest::newRow("highlight") << "/highlight"
                                   << "screens/HighlightScreen.qml";
        QTest::newRow("channel") << "/channel"
                                 << "screens/ChannelScreen.qml";
        QTest::newRow("movie") << "/movie"
                               << "screens/MovieScreen.qml";
        QTest::newRow("serie") << "/serie"
                               << "screens/SerieScreen.qml";
        QTest::newRow("profile") << "/profile"
                                 << "screens/ProfileScreen.qml";
        QTest::newRow("root alone") << "/"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        // From here on the names are near misses of real routes: matching that ignored case,
        // trimmed blanks or tolerated a missing or extra slash would return a screen and fail the
        // row.
        QTest::newRow("letter case") << "/Home"
                                     << "";
        QTest::newRow("all capitals") << "/MOVIE"
                                      << "";
        QTest::newRow("trailing slash") << "/home/"
                                        << "";
        QTest::newRow("no slash") << "home"
                                  << "";
        QTest::newRow("blank around") << " /home"
                                      << "";
        QTest::newRow("unknown") << "/settings"
                                 << "";
    }
    void routeFor()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        // The leading :: is needed: inside the class, the plain name finds this slot, which takes
        // no argument and hides the free function.
        const QUrl url = ::routeFor(name);
        // An unknown name must give a default QUrl, not the module's address with nothing after
        // it, so moduleFile() is left out for empty rows. "/home" expects
        // moduleFile("screens/HomeScreenC.qml"), "/Home" expects QUrl().
        QCOMPARE(url, screen.isEmpty() ? QUrl() : moduleFile(screen));
    }

    // The table in its order, and each screen is built into the program.
    void tableOrderAndScreensExist()
    {
        QStringList names;
        for (const Route &route : routeTable()) {
            names << route.name;
            // QFile does not take a qrc address; it wants the resource path with a colon before
            // it, so only the path of the URL is used.
            QVERIFY2(QFile::exists(":" + route.screen.path()), qPrintable(route.screen.toString()));
        }
        // Comparing whole lists checks order and length too: a route added, dropped, repeated or
        // moved fails here.
        QCOMPARE(names,
                 (QStringList{"/login", "/home", "/live", "/highlight", "/channel", "/movie", "/serie", "/profile"}));
    }

    // Each destination asks for one push of its screen with exactly what that screen shows;
    // a route asks for its screen, and an unknown one for nothing.
    void destinations_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<QString>("screen"); // "" when nothing is pushed
        QTest::addColumn<QVariantMap>("properties");
        // Cut to 32 bits it would arrive as 705032704 (5000000000 - 4294967296), and the
        // comparison of the properties would fail.
        const qint64 big = 5000000000; // beyond 32 bits, kept whole
        QTest::newRow("movie details") << Open([=](App &a) { a.openMovieInfo(big); }) << "screens/MovieInfoScreen.qml"
                                       << QVariantMap{{"contentId", big}};
        QTest::newRow("series details") << Open([](App &a) { a.openSerieInfo(12); }) << "screens/SerieInfoScreen.qml"
                                        << QVariantMap{{"serieId", qint64(12)}};
        // A pointer to a member function fits in Open as well: std::function calls it on the App
        // it is given. The empty map means the screen must be pushed with no properties at all.
        QTest::newRow("favourite movies")
            << Open(&App::openMovieFavourite) << "screens/MovieFavourite.qml" << QVariantMap();
        QTest::newRow("favourite series")
            << Open(&App::openSerieFavourite) << "screens/SerieFavourite.qml" << QVariantMap();
        QTest::newRow("adult catalogue") << Open(&App::openAdultView) << "screens/AdultView.qml" << QVariantMap();
        QTest::newRow("on-demand player")
            << Open([](App &a) { a.openMediaPlayer("https://example.org/a.m3u8", "A title"); })
            << "player/MediaPlayerScreen.qml"
            << QVariantMap{{"url", "https://example.org/a.m3u8"}, {"live", false}, {"title", "A title"}};
        // Opened from elsewhere than the channel screen: no channel list to change channel in.
        const QVariantMap live{{"url", "https://example.org/l.m3u8"},
                               {"live", true},
                               {"header", "Referer: x"},
                               {"channels", QVariantMap()}};
        QTest::newRow("live player") << Open(
            [](App &a) { a.openLivePlayer("https://example.org/l.m3u8", "Referer: x"); })
                                     << "player/LivePlayerScreen.qml" << live;
    }
    void destinations()
    {
        QFETCH(Open, open);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, properties);
        // Declared before context and app, so it is destroyed after them and the directory is
        // there for as long as they live.
        QTemporaryDir data;
        AppContext context(ServiceConfig{QUrl("https://127.0.0.1:9/api/")}, data.path());
        App app(context);
        // Both spies must exist before open() runs, since a spy records only what is emitted after
        // its creation. Nothing waits afterwards, so the request has to be emitted during the call
        // itself.
        QSignalSpy pushed(&app, &App::screenPushRequested);
        QSignalSpy navigated(&app, &App::navigationRequested);
        open(app);
        QCOMPARE(navigated.size(), 0);
        // A failed comparison leaves the function, so first() below is never called on an empty
        // list.
        QCOMPARE(pushed.size(), 1);
        const QUrl file = pushed.first().at(0).toUrl();
        QCOMPARE(file, moduleFile(screen));
        QVERIFY2(QFile::exists(":" + file.path()), qPrintable(file.toString()));
        // The maps are compared whole: a property too many fails just as a missing or different
        // one does.
        QCOMPARE(pushed.first().at(1).toMap(), properties);
    }

    void routesAskForTheirScreen()
    {
        QTemporaryDir data;
        AppContext context(ServiceConfig{QUrl("https://127.0.0.1:9/api/")}, data.path());
        App app(context);
        QSignalSpy navigated(&app, &App::navigationRequested);
        app.navigate("/serie", App::Navigation::Replace);
        app.navigate("/nowhere");
        // Two calls but one signal: the unknown name must emit nothing, and the checks below show
        // that the one request came from "/serie" with its Replace mode kept.
        QCOMPARE(navigated.size(), 1);
        QCOMPARE(navigated.first().at(0).toUrl(), moduleFile("screens/SerieScreen.qml"));
        QCOMPARE(navigated.first().at(1).value<App::Navigation>(), App::Navigation::Replace);
    }
};

// Runs on a QCoreApplication, so no display is needed; a test that opens a window cannot be added
// here.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
