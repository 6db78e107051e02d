// Favourite movies and series kept by the service: add, look up, delete, and the matching rule.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Favourites.h"

#include <QJsonArray>
#include <QTest>

// The methods under test build on one lookup: getFavouriteId() finds the service's entry for a
// content and type, checkFavourite() agrees with whether there is one, and deleteFavourite() needs
// its id for the path. That is why many tests only replace the answer of the list endpoint.
class TestFavourites : public ServiceTest
{
    Q_OBJECT
    QJsonObject lastRequest() { return service.requests().last().toObject(); }
    // A list answer holding exactly these records.
    void serveList(const QByteArray &records)
    {
        // current_page equals last_page, so the answer reads as complete. The records are pasted
        // in unchecked, which lets callers pass junk or something that is not a list. The last
        // value is the close flag that failures() also sets.
        service.setFault(
            {"/api/sub/favourite/get", 0, 200,
             "{\"status\":\"success\",\"data\":{\"current_page\":1,\"last_page\":1,\"data\":" + records + "}}", false});
    }

private slots:
    void addCheckDeleteRoundTrip()
    {
        auto client = signedInClient(service);
        Favourites favourites(*client->api, *client->store);
        LogCapture log;
        // Shows that 9001 is not a favourite beforehand; otherwise the checks after adding it
        // would prove nothing.
        QVERIFY(!QCoro::waitFor(favourites.checkFavourite(9001, "movie")));
        QVERIFY(
            QCoro::waitFor(favourites.addFavourite("Night Ferry", "https://img/p.jpg", 9001, "movie", 7.5, "2021")));
        QVERIFY(log.contains("Favourite added successfully"));
        // Numbers stay numbers, the year stays text, and the keys go out in this order.
        QCOMPARE(
            lastRequest().value("body").toString(),
            QString("{\"content_name\":\"Night Ferry\",\"content_poster\":\"https://img/p.jpg\",\"content_id\":9001,"
                    "\"content_type\":\"movie\",\"rating\":7.5,\"year\":\"2021\",\"user_email\":\"%1\"}")
                .arg(DemoAccounts::premiumEmail));

        QVERIFY(QCoro::waitFor(favourites.checkFavourite(9001, "movie")));
        // The same content id under another type is a different favourite, so both have to match.
        QVERIFY(!QCoro::waitFor(favourites.checkFavourite(9001, "serie")));
        const auto list = QCoro::waitFor(favourites.getFavourites("movie"));
        // Comparing the rating with == is fine here because 7.5 has an exact binary form.
        QVERIFY(std::any_of(list.begin(), list.end(), [](const FavouriteRecord &r) {
            return r.contentName == "Night Ferry" && r.year == "2021" && r.rating == 7.5;
        }));
        // Read before the deletion, since the path check below needs this id and the entry is gone
        // afterwards. It is the service's own number for the entry, not the content id 9001.
        const qint64 entry = QCoro::waitFor(favourites.getFavouriteId("movie", 9001));
        QVERIFY(entry > 0);

        // The caller passes the content id, yet the path ends in the entry id, so the method looks
        // the entry up first.
        QVERIFY(QCoro::waitFor(favourites.deleteFavourite(9001, "movie")));
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/favourite/delete/%1").arg(entry));
        QVERIFY(!QCoro::waitFor(favourites.checkFavourite(9001, "movie")));
    }

    // Only an entry with a usable id is deleted: a content that is not a favourite, or an
    // entry whose id is 0, negative, fractional or beyond any integer, sends no request.
    void unusableEntriesAreNotDeleted_data()
    {
        QTest::addColumn<QByteArray>("entryId"); // as JSON; "" for no entry of that content
        QTest::newRow("not a favourite") << QByteArray();
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("negative") << QByteArray("-3");
        // Cut down to an integer, 2.5 would become 2 and name some other entry.
        QTest::newRow("fraction") << QByteArray("2.5");
        // Far beyond the largest qint64, about 9.2e18. C++ leaves the conversion of such a double
        // undefined, so the range has to be checked before converting; the next row does the same
        // for the lower end.
        QTest::newRow("1e300") << QByteArray("1e300");
        QTest::newRow("-1e300") << QByteArray("-1e300");
        // Text is not converted, even when it spells a usable number.
        QTest::newRow("text") << QByteArray("\"5\"");
    }
    void unusableEntriesAreNotDeleted()
    {
        QFETCH(QByteArray, entryId);
        auto client = signedInClient(service);
        Favourites favourites(*client->api, *client->store);
        // Content, type and account all match in this record, so only the entry's id can stop the
        // deletion. The row without an id sets no fault and meets the service's own list, which
        // has no content 424242.
        if (!entryId.isEmpty())
            serveList("[{\"id\":" + entryId + ",\"content_id\":424242,\"content_type\":\"serie\",\"user_email\":\""
                      + DemoAccounts::premiumEmail + "\"}]");
        QVERIFY(!QCoro::waitFor(favourites.deleteFavourite(424242, "serie")));
        const QJsonArray requests = service.requests();
        // The single request is the lookup; a second one would be the deletion.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toObject().value("path").toString(), QString("/api/sub/favourite/get"));
    }

    void matchingRule_data()
    {
        QTest::addColumn<QByteArray>("records");
        // 0 stands for no match, which is why the records here use 5 and 6 as entry ids.
        QTest::addColumn<qint64>("entry");
        const QString me = DemoAccounts::premiumEmail;
        // contentId is raw JSON, so a row can send 77 as a number, as quoted text or as 1e300. The
        // id is filled in first because the call that takes several values at once accepts only
        // strings.
        auto rec = [](int id, const char *contentId, const char *type, const QString &email) {
            return QString("{\"id\":%1,\"content_id\":%2,\"content_type\":\"%3\",\"user_email\":\"%4\",\"content_"
                           "name\":\"n\",\"content_poster\":\"p\",\"rating\":8,\"year\":2020}")
                .arg(id)
                .arg(contentId, type, email)
                .toUtf8();
        };
        QTest::newRow("match") << "[" + rec(5, "77", "movie", me) + "]" << qint64(5);
        // With two equal candidates the order of the list decides: 5, not 6.
        QTest::newRow("first of two") << "[" + rec(5, "77", "movie", me) + "," + rec(6, "77", "movie", me) + "]"
                                      << qint64(5);
        QTest::newRow("other account") << "[" + rec(5, "77", "movie", "someone@else.test") + "]" << qint64(0);
        QTest::newRow("other type") << "[" + rec(5, "77", "serie", me) + "]" << qint64(0);
        // A quoted "77" does not equal the number 77; the content id is not converted from text.
        QTest::newRow("id sent as text") << "[" + rec(5, "\"77\"", "movie", me) + "]" << qint64(0);
        QTest::newRow("content id 1e300") << "[" + rec(5, "1e300", "movie", me) + "]" << qint64(0);
        // Elements that are not objects are passed over, and the search goes on to the record
        // behind them.
        QTest::newRow("junk around a match") << "[1,\"x\",null,[]," + rec(5, "77", "movie", me) + "]" << qint64(5);
        QTest::newRow("empty") << QByteArray("[]") << qint64(0);
        QTest::newRow("not a list") << QByteArray("{\"a\":1}") << qint64(0);
    }
    void matchingRule()
    {
        QFETCH(QByteArray, records);
        QFETCH(qint64, entry);
        auto client = signedInClient(service);
        Favourites favourites(*client->api, *client->store);
        serveList(records);
        QCOMPARE(QCoro::waitFor(favourites.getFavouriteId("movie", 77)), entry);
        // Ties the two methods together: a favourite exists exactly when its entry id is not 0.
        QCOMPARE(QCoro::waitFor(favourites.checkFavourite(77, "movie")), entry != 0);
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("close");
        QTest::newRow("refused") << 200 << QByteArray("{\"status\":\"error\",\"message\":\"no\"}") << false;
        QTest::newRow("401") << 401 << QByteArray("{\"status\":\"error\"}") << false;
        QTest::newRow("500") << 500 << QByteArray("{}") << false;
        QTest::newRow("not json") << 200 << QByteArray("oops") << false;
        // The body breaks off inside the list and the connection is closed, as when a transfer is
        // cut short.
        QTest::newRow("closed") << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"data\":[") << true;
        // The status is a list holding "success", not the text itself, and none of the elements is
        // a record.
        QTest::newRow("wrong types") << 200
                                     << QByteArray("{\"status\":[\"success\"],\"data\":{\"data\":[1,\"x\",null]}}")
                                     << false;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, close);
        auto client = signedInClient(service);
        Favourites favourites(*client->api, *client->store);
        LogCapture log;
        // The delete path is prepared here, but no request reaches it until the list further down
        // supplies an entry with id 5; the two numbers have to stay equal.
        for (const char *path : {"/api/sub/favourite/get", "/api/sub/favourite/add", "/api/sub/favourite/delete/5"})
            service.setFault({path, 0, status, body, close});
        QVERIFY(QCoro::waitFor(favourites.getFavourites("movie")).isEmpty());
        QVERIFY(!QCoro::waitFor(favourites.checkFavourite(1, "movie")));
        QCOMPARE(QCoro::waitFor(favourites.getFavouriteId("movie", 1)), qint64(0));
        QVERIFY(!QCoro::waitFor(favourites.addFavourite("n", "p", 1, "movie", 1, "2020")));
        // Either wording passes because the rows mix refusals with broken requests and do not say
        // which line each one gives.
        QVERIFY(log.anyStartsWith("Error adding favourite: ") || log.anyStartsWith("Failed to add favourite: "));
        // The entry is found; its delete request fails.
        serveList("[{\"id\":5,\"content_id\":1,\"content_type\":\"movie\",\"user_email\":\""
                  + QByteArray(DemoAccounts::premiumEmail) + "\"}]");
        QVERIFY(!QCoro::waitFor(favourites.deleteFavourite(1, "movie")));
        // Shows that the false came from the deletion itself: after a failed lookup the last path
        // would still be the list's.
        QCOMPARE(lastRequest().value("path").toString(), QString("/api/sub/favourite/delete/5"));
        QVERIFY(log.anyStartsWith("Error deleting favourite: ") || log.anyStartsWith("Failed to delete favourite: "));
    }
};

QTEST_GUILESS_MAIN(TestFavourites)
#include "tst_favourites.moc"
