// Movie records as the grids, the details screen and the sources dialog read them: loose
// types, gaps, page numbers, genre names in a path.
#include "catalog/MovieRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// Turns a JSON literal into the value the parsers take. Text that does not parse gives a null
// document, which is not an array, so the result is then an empty object: a typing slip in a
// literal shows up as a record with nothing in it, not as a parse error.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}
} // namespace

// Feeds small JSON literals straight to the parsing functions, with no service or client involved.
// The _data slots fill a table, and the slot of the same name runs once for each row, reading the
// columns by name.
class TestMovieRecords : public QObject
{
    Q_OBJECT

private slots:
    void summary_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("poster");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("extension");
        QTest::newRow("complete") << QByteArray(
            R"({"id":1,"name":"A","poster":"https://p/1.svg","year":"2021","genre":"Drama, Mystère",)"
            R"("rating":7.8,"container_extension":"mp4"})")
                                  << "A"
                                  << "https://p/1.svg"
                                  << "2021"
                                  << "Drama, Mystère"
                                  << "7.8"
                                  << "mp4";
        QTest::newRow("gaps") << QByteArray(R"({"id":2})") << ""
                              << ""
                              << ""
                              << ""
                              << "N/A"
                              << "mkv";
        QTest::newRow("nulls") << QByteArray(R"({"id":2,"name":null,"rating":null,"year":null})") << ""
                               << ""
                               << ""
                               << ""
                               << "N/A"
                               << "mkv";
        // A whole number is shown without decimals here: 8 gives "8". The details screen formats
        // the same rating as "8.0", see details_data.
        QTest::newRow("numbers as text") << QByteArray(R"({"id":3,"name":1984,"year":2015,"rating":8})") << "1984"
                                         << ""
                                         << "2015"
                                         << ""
                                         << "8"
                                         << "mkv";
        // Zero is a rating of its own and must not fall into the "N/A" that a missing or null
        // rating gets.
        QTest::newRow("rating 0 is shown") << QByteArray(R"({"id":4,"rating":0})") << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "0"
                                           << "mkv";
        QTest::newRow("rating as text") << QByteArray(R"({"id":5,"rating":"abc","year":"N/A"})") << ""
                                        << ""
                                        << "N/A"
                                        << ""
                                        << "abc"
                                        << "mkv";
        // An address with a scheme other than http(s) is dropped to an empty text, while the rest
        // of the record is still read.
        QTest::newRow("poster not http") << QByteArray("{\"id\":6,\"poster\":\"file:///etc/passwd\"}") << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "N/A"
                                         << "mkv";
    }
    void summary()
    {
        QFETCH(QByteArray, record);
        const QList<MovieSummary> movies = movieSummariesFrom(QJsonArray{json(record.constData())});
        QCOMPARE(movies.size(), 1);
        const MovieSummary &movie = movies.first();
        // Each row carries an id, so a summary without one means that the id was lost while
        // reading.
        QVERIFY(movie.id.has_value());
        QTEST(movie.name, "name");
        QTEST(movie.poster, "poster");
        QTEST(movie.year, "year");
        QTEST(movie.genre, "genre");
        QTEST(movie.rating, "rating");
        QTEST(movie.containerExtension, "extension");
    }

    void listKeepsOrderAndSkipsNonObjects()
    {
        // Five elements go in and three come out: the text "x" and the null are skipped, the id
        // "1" sent as text becomes the number 1, and the object without an id is kept with an
        // empty optional.
        const auto movies = movieSummariesFrom(json(R"([{"id":3},"x",null,{"id":"1"},{"name":"no id"}])"));
        QCOMPARE(movies.size(), 3);
        QCOMPARE(movies.at(0).id, std::optional<qint64>(3));
        QCOMPARE(movies.at(1).id, std::optional<qint64>(1));
        QCOMPARE(movies.at(2).id, std::nullopt);
    }

    void page_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("count");
        QTest::newRow("full") << QByteArray(R"({"current_page":2,"data":[{"id":1},{"id":2}],"last_page":9})") << true
                              << qint64(2) << qint64(9) << 2;
        // Missing page numbers count as page 1 of 1, so a bare list is still a readable page.
        QTest::newRow("no page numbers") << QByteArray(R"({"data":[{"id":1}]})") << true << qint64(1) << qint64(1) << 1;
        QTest::newRow("null page numbers")
            << QByteArray(R"({"data":[],"current_page":null,"last_page":null})") << true << qint64(1) << qint64(1) << 0;
        QTest::newRow("numbers as text") << QByteArray(R"({"data":[],"current_page":"3","last_page":"4"})") << true
                                         << qint64(3) << qint64(4) << 0;
        // Present but unreadable page numbers refuse the whole page, unlike missing or null ones.
        // The zeros that follow only fill the columns, because page() returns before it compares
        // them.
        QTest::newRow("last page not a number")
            << QByteArray(R"({"data":[],"last_page":"many"})") << false << qint64(0) << qint64(0) << 0;
        // A fraction is refused and not rounded: 1.5 becomes neither page 1 nor page 2.
        QTest::newRow("fractional page") << QByteArray(R"({"data":[],"current_page":1.5})") << false << qint64(0)
                                         << qint64(0) << 0;
        // 4294967297 is 2^32 + 1. Cut down to 32 bits it would turn into 1, a believable last
        // page, so the range has to be checked before any narrowing.
        QTest::newRow("last page beyond an int")
            << QByteArray(R"({"data":[],"last_page":4294967297})") << false << qint64(0) << qint64(0) << 0;
        // Page numbers can be left out but the list cannot: without "data" there is no page.
        QTest::newRow("no list") << QByteArray(R"({"current_page":1,"last_page":1})") << false << qint64(0) << qint64(0)
                                 << 0;
        QTest::newRow("list is an object")
            << QByteArray(R"({"data":{"id":1}})") << false << qint64(0) << qint64(0) << 0;
        QTest::newRow("data is a list") << QByteArray(R"([{"id":1}])") << false << qint64(0) << qint64(0) << 0;
    }
    void page()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        QString error;
        const auto page = moviePageFrom(json(data.constData()), &error);
        QCOMPARE(page.has_value(), readable);
        // The error text is filled exactly when no page comes back, so a caller can rely on either
        // sign.
        QCOMPARE(error.isEmpty(), readable);
        // Dereferencing an empty optional is undefined, so the unreadable rows have to stop here.
        if (!page)
            return;
        QTEST(page->currentPage, "current");
        QTEST(page->lastPage, "last");
        QTEST(int(page->movies.size()), "count");
    }

    void details_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("duration");
        // A decimal sent as text is parsed to a number, which is what ratingText needs later;
        // compare the "abc" row below, which falls back to 0.0.
        QTest::newRow("rating as decimal text")
            << QByteArray(R"({"name":"A","year":"2020","rating":"7.5","duration":"1h 52m"})") << "A"
            << "2020"
            << "7.5"
            << "1h 52m";
        // The missing year reads "N/A" here, while a summary leaves it empty. The duration 112 is
        // turned into text as it stands, with no unit added.
        QTest::newRow("whole rating") << QByteArray(R"({"name":"A","rating":8,"duration":112})") << "A"
                                      << "N/A"
                                      << "8.0"
                                      << "112";
        QTest::newRow("rating not a number") << QByteArray(R"({"rating":"abc"})") << "N/A"
                                             << "N/A"
                                             << "0.0"
                                             << "";
        QTest::newRow("no rating") << QByteArray(R"({"name":"A"})") << "A"
                                   << "N/A"
                                   << "0.0"
                                   << "";
        // A boolean is not taken for a number: true gives 0.0, not 1.0.
        QTest::newRow("rating a boolean") << QByteArray(R"({"rating":true})") << "N/A"
                                          << "N/A"
                                          << "0.0"
                                          << "";
        // Null and empty differ: a null name falls back to "N/A", but a year sent as "" stays
        // empty.
        QTest::newRow("null name") << QByteArray(R"({"name":null,"year":""})") << "N/A"
                                   << ""
                                   << "0.0"
                                   << "";
        // Display fields of another type are shown as written, never keep the screen loading.
        QTest::newRow("name a number") << QByteArray(R"({"name":1984,"rating":7})") << "1984"
                                       << "N/A"
                                       << "7.0"
                                       << "";
        QTest::newRow("year a number") << QByteArray(R"({"name":"A","year":2015})") << "A"
                                       << "2015"
                                       << "0.0"
                                       << "";
        // The fraction survives the change to text, so 2015.5 is not shortened to 2015.
        QTest::newRow("year a fraction") << QByteArray(R"({"name":"A","year":2015.5})") << "A"
                                         << "2015.5"
                                         << "0.0"
                                         << "";
        QTest::newRow("null year") << QByteArray(R"({"name":"A","year":null})") << "A"
                                   << "N/A"
                                   << "0.0"
                                   << "";
    }
    void details()
    {
        QFETCH(QByteArray, record);
        const MovieDetails details = movieDetailsFrom(json(record.constData()).toObject());
        QTEST(details.name, "name");
        QTEST(details.year, "year");
        // The details keep the rating as a number, so it is compared through ratingText, the form
        // in which it is shown.
        QTEST(ratingText(details.rating), "rating");
        QTEST(details.duration, "duration");
    }

    // The other fields take any type as text; the two addresses only http(s).
    void detailsTextFields()
    {
        // The literal joins raw strings with an ordinary one, hence the two styles of quoting. Of
        // the two addresses the https poster is kept and the javascript: cover is emptied, whereas
        // the trailer is plain text and passes without a scheme.
        const auto details
            = movieDetailsFrom(json(R"({"genre":5,"country":null,"actors":"X, Y","release_date":"2021-03-14",)"
                                    R"("description":"D","trailer":"kolmiraTrailer001",)"
                                    "\"poster\":\"https://h/p.svg\",\"cover\":\"javascript:alert(1)\"}")
                                   .toObject());
        QCOMPARE(details.genre, QString("5"));
        QCOMPARE(details.country, QString());
        QCOMPARE(details.actors, QString("X, Y"));
        QCOMPARE(details.releaseDate, QString("2021-03-14"));
        QCOMPARE(details.trailer, QString("kolmiraTrailer001"));
        QCOMPARE(details.poster, QString("https://h/p.svg"));
        QCOMPARE(details.cover, QString());
        // Before a record, and for an empty one, the screen shows these.
        QCOMPARE(ratingText(MovieDetails().rating), QString("0.0"));
        // A default-constructed record has an empty name. The "N/A" comes from movieDetailsFrom,
        // when it reads a record without one.
        QCOMPARE(MovieDetails().name, QString());
    }

    void rating_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // ratingText keeps at least one decimal, so 0 gives "0.0", but it does not round to one:
        // 7.25 keeps both digits.
        QTest::newRow("0") << 0.0 << "0.0";
        QTest::newRow("8") << 8.0 << "8.0";
        QTest::newRow("10") << 10.0 << "10.0";
        QTest::newRow("7.5") << 7.5 << "7.5";
        QTest::newRow("7.25") << 7.25 << "7.25";
        // A general number format with six significant digits would print this as 1.23457e+06; the
        // row demands plain digits.
        QTest::newRow("1234567") << 1234567.0 << "1234567.0";
    }
    void rating()
    {
        QFETCH(double, value);
        QTEST(ratingText(value), "text");
    }

    void genres()
    {
        // Ids become text whether sent as 1 or "5", and "x" is skipped. The "All Genres" entry
        // with an empty id is put in front by the parser, since the input does not hold it.
        const auto genres
            = movieGenresFrom(json(R"([{"id":1,"name":"Action"},{"id":"5","name":"Kids & Family"},"x"])"), nullptr);
        QVERIFY(genres);
        QCOMPARE(*genres, (QList<NamedEntry>{{"", "All Genres"}, {"1", "Action"}, {"5", "Kids & Family"}}));
        QString error;
        // An object where the list belongs is a failure with a reason, while the empty list
        // further down is a success that holds "All Genres" alone.
        QVERIFY(!movieGenresFrom(json(R"({"data":[]})"), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(movieGenresFrom(json("[]"), nullptr), (QList<NamedEntry>{{"", "All Genres"}}));

        // A menu of every genre is built at once: thousands are cut to the first 200.
        QJsonArray many;
        // The ids run from 1 to 1000 in step with the names, so the last entry kept shows where
        // the cut fell.
        for (int i = 1; i <= 1000; ++i)
            many.append(QJsonObject{{"id", i}, {"name", QString("Genre %1").arg(i)}});
        const auto cut = movieGenresFrom(many, nullptr);
        // 200 genres plus the "All Genres" entry make 201. The limit therefore counts the
        // service's genres only, and the last one left is number 200.
        QCOMPARE(cut->size(), 201);
        QCOMPARE(cut->last(), (NamedEntry{"200", "Genre 200"}));
        // genresFrom applies the same limit but adds no entry in front, hence 200.
        QCOMPARE(genresFrom(many).size(), 200);
    }

    void sources()
    {
        // Five elements give four sources: the 7 is skipped, but the empty object stays as a
        // source with nothing filled in. The premium flag is true for 1 and for "1", and false for
        // 0 or when missing.
        const auto sources = movieSourcesFrom(
            json(R"([{"source_name":"HD","quality":"1080p","type":"m3u8","url":"https://h/a.m3u8","isPremium":1},)"
                 R"(7,{"source_name":"YT","type":"youtube","url":"abc","isPremium":0},{"isPremium":"1"},{}])"));
        QCOMPARE(sources.size(), 4);
        QCOMPARE(sources.at(0), (MovieSource{"HD", "1080p", "m3u8", "https://h/a.m3u8", true}));
        QCOMPARE(sources.at(1), (MovieSource{"YT", "", "youtube", "abc", false}));
        QVERIFY(sources.at(2).premium);
        QVERIFY(!sources.at(3).premium);
        // A lone object is not taken for a list of one; it gives no sources.
        QVERIFY(movieSourcesFrom(json(R"({"source_name":"HD"})")).isEmpty());
    }

    void favouriteCards()
    {
        // Unlike the sources, the cards are read from a list nested under "data". The id "4" sent
        // as text becomes a number, and the 7 is skipped.
        const auto cards = movieFavouriteCardsFrom(
            json(R"({"data":[{"content_id":3,"content_name":"A","content_poster":"https://h/3.svg",)"
                 R"("rating":6.9,"year":2019},{"content_id":"4"},7]})"));
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards.at(0), (MovieFavouriteCard{3, "A", "https://h/3.svg", "6.9", "2019"}));
        // No name, rating or year: "Unknown", the badge with the star only, no year badge.
        QCOMPARE(cards.at(1), (MovieFavouriteCard{4, "Unknown", "", "", ""}));
        // A page without its list gives no cards and no error, as there is no error argument to
        // fill.
        QVERIFY(movieFavouriteCardsFrom(json(R"({"current_page":1})")).isEmpty());
    }

    void uriComponent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space") << "Science Fiction"
                               << "Science%20Fiction";
        // These marks stay unescaped, as with JavaScript's encodeURIComponent. The genre paths in
        // tst_movies.cpp rely on this for the quote and the brackets.
        QTest::newRow("kept as they are") << "Az09-_.!~*'()"
                                          << "Az09-_.!~*'()";
        // A name must remain one path segment, so "/", "?" and "#" are escaped. The percent sign
        // becomes %25, or the receiver would read "%g" as the start of an escape.
        QTest::newRow("delimiters") << "a/b?c#d&e+f%g=h"
                                    << "a%2Fb%3Fc%23d%26e%2Bf%25g%3Dh";
        // Escaping works on the UTF-8 bytes: "è" is the two bytes C3 A8, so one letter gives two
        // escapes.
        QTest::newRow("accent") << "Mystère"
                                << "Myst%C3%A8re";
        // Six code points of three UTF-8 bytes each give 18 escapes.
        QTest::newRow("burmese") << "မြန်မာ"
                                 << "%E1%80%99%E1%80%BC%E1%80%94%E1%80%BA%E1%80%99%E1%80%AC";
    }
    void uriComponent()
    {
        QFETCH(QString, text);
        // The leading :: is needed, because inside this class the plain name finds the test slot
        // and not the function under test.
        QTEST(::uriComponent(text), "encoded");
    }
};

// No window system is needed, since these tests only parse and format values.
QTEST_GUILESS_MAIN(TestMovieRecords)
#include "tst_movie_records.moc"
