// What a record of each list opens, by its id, in the real window against the stand-in
// service: a record without a usable id opens nothing and asks nothing; an id beyond 32 bits
// reaches the request of the screen or dialog it opens unchanged.
#include "ServiceTest.h"
#include "MovieScreens.h"
#include "SerieScreens.h"

using namespace MovieScreens;

// Checks what pressing Return on a list's first tile leads to, for ids spliced into the JSON that
// the list's request is answered with. The data slot crosses the lists with the ids; the test slot
// signs in, installs the crafted answer, opens the list by route or destination, then focuses the
// tile and presses the key. The push log and the cleared request log both start after the tile is
// visible, so the list's own loading does not count as something the record opened.
class TestOpeningById : public ServiceTest
{
    Q_OBJECT

private slots:
    void openingARecord_data()
    {
        QTest::addColumn<QString>("route"); // the list's section, or "" for:
        QTest::addColumn<Destination>("destination");
        QTest::addColumn<QString>("listPath"); // the list's request, answered with one record
        QTest::addColumn<QByteArray>("list");  // its answer; ID stands for the record's id
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QString>("request"); // what opening it asks; "" for nothing

        // ID stands without quotes so that a row can put in a number or a string: "id":ID becomes
        // "id":-1 or "id":"x".
        const QByteArray moviePage
            = R"({"status":"success","data":{"current_page":1,"last_page":1,"data":[{"id":ID,"name":"Crafted"}]}})";
        const QByteArray seriePage
            = R"({"status":"success","data":{"current_page":1,"last_page":1,"data":[{"id":ID,"title":"Crafted"}]}})";
        const QByteArray channels = R"({"status":"success","data":{"data":[{"id":ID,"channel_name":"Crafted"}]}})";
        const QByteArray matches = R"({"status":"success","data":{"data":[{"id":ID,"team1":"Home","team2":"Away"}]}})";
        // A favourite carries two ids: its own, fixed at 1, and content_id, which takes the row's
        // value. Opening by the wrong one would ask for 1 and fail the bad rows as well as the
        // large one.
        auto favourites = [](const char *type) {
            return QByteArray(
                       "{\"status\":\"success\",\"data\":{\"current_page\":1,\"last_page\":1,\"data\":[{\"id\":1,")
                + "\"content_id\":ID,\"content_type\":\"" + type + "\",\"content_name\":\"Crafted\",\"user_email\":\""
                + DemoAccounts::premiumEmail + "\"}]}}";
        };
        struct List {
            const char *name;
            QString route; // or "" for the destination
            Destination destination;
            QString listPath;
            QByteArray list;
            QString tile;
            QString request; // followed by the id
        };
        const QList<List> lists = {
            {"movie catalogue", "/movie", nullptr, "/api/sub/movie/get", moviePage, "GridItem 0", "sub/movie/get/"},
            {"adult catalogue",
             {},
             &App::openAdultView,
             "/api/sub/adult/movie/get",
             moviePage,
             "GridItem 0",
             "sub/movie/get/"},
            {"favourite movies",
             {},
             &App::openMovieFavourite,
             "/api/sub/favourite/get",
             favourites("movie"),
             "GridItem 0",
             "sub/movie/get/"},
            {"series catalogue", "/serie", nullptr, "/api/sub/serie/get", seriePage, "GridItem 0", "sub/serie/get/"},
            {"favourite series",
             {},
             &App::openSerieFavourite,
             "/api/sub/favourite/get",
             favourites("serie"),
             "GridItem 0",
             "sub/serie/get/"},
            {"channels", "/channel", nullptr, "/api/sub/channel/get", channels, "channel0", "sub/channel/source/get/"},
            {"matches", "/live", nullptr, "/api/sub/live/football/get/", matches, "match0",
             "sub/live/football/source/get/"}};
        for (const List &l : lists) {
            // Two integers that are not positive, a valid JSON number far beyond 64 bits, and a
            // string whose quotes are part of the value.
            for (const char *bad : {"-1", "0", "1e300", "\"x\""})
                QTest::addRow("%s, id %s", l.name, bad)
                    << l.route << l.destination << l.listPath << l.list << l.tile << QByteArray(bad) << QString();
            // 5000000000 is above 2^32 (4294967296). Cut to 32 bits it would become 705032704, and
            // the expected path, such as sub/movie/get/5000000000, would not be found.
            QTest::addRow("%s, id 5000000000", l.name) << l.route << l.destination << l.listPath << l.list << l.tile
                                                       << QByteArray("5000000000") << l.request + "5000000000";
        }
    }
    void openingARecord()
    {
        QFETCH(QString, route);
        QFETCH(Destination, destination);
        QFETCH(QString, listPath);
        QFETCH(QByteArray, list);
        QFETCH(QString, tile);
        QFETCH(QByteArray, id);
        QFETCH(QString, request);
        LiveTvHarness screen(service);
        signIn(screen, true);
        // Must be in place before the list opens, since the list's request takes this answer. The
        // replacement is case-sensitive, so the "id" keys stay.
        QVERIFY(service.setFault(answered(listPath, 200, list.replace("ID", id))));
        QVERIFY(openList(screen, route, destination));
        const QString listScreen = screen.currentScreenName();
        QTRY_VERIFY_WITH_TIMEOUT(item(screen, tile) && item(screen, tile)->isVisible(), 15000);
        SerieScreens::PushLog pushes(screen.app());
        service.clearRequests();

        // The focus is set directly because the lists differ in layout. It is checked before
        // Return: with the focus elsewhere, the rows that expect nothing would pass without
        // testing the tile.
        item(screen, tile)->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(screen.focusedName(), tile);
        screen.press(Qt::Key_Return);

        if (request.isEmpty()) {
            // Nothing signals that nothing happened, so a wrong push, dialog or request gets half
            // a second to show up.
            QTest::qWait(500);
            QCOMPARE(pushes.spy.size(), 0);
            QCOMPARE(screen.currentScreenName(), listScreen);
            // Channels and matches ask for sources in a dialog, which the push count alone would
            // not reveal.
            QVERIFY(!screen.dialogOpen("channelSourcesDialog"));
            QVERIFY(!screen.dialogOpen("matchSourcesDialog"));
            QCOMPARE(serviceCalls(screen), QStringList());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(serviceCalls(screen).contains(request), 10000);
        }
    }
};

QTEST_MAIN(TestOpeningById)
#include "tst_opening_by_id.moc"
