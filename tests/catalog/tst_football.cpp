// Live football operations against the stand-in service: league names in the path exactly
// as a browser encodes a URI component, the match records, the sources, and the failures
// that read as empty lists.
#include "ServiceTest.h"
#include "ClientHarness.h"
#include "DemoAccounts.h"
#include "LogCapture.h"
#include "catalog/Football.h"

#include <QJsonArray>
#include <QTest>

// Each test signs in a client of its own and drives one operation. The operations return plain
// lists, so an empty list alone does not tell a failure from having no data; the tests that care
// also look at the log.
class TestFootball : public ServiceTest
{
    Q_OBJECT

private slots:
    void leaguesWithIdsAsText()
    {
        auto client = signedInClient(service);
        Football football(*client->api);
        const QList<NamedEntry> leagues = QCoro::waitFor(football.getFootballLeague());
        // Also protects first() below, which must not be called on an empty list.
        QVERIFY(leagues.size() >= 5);
        QCOMPARE(leagues.first(), (NamedEntry{"1", "Premier League"}));
        QVERIFY(leagues.contains(NamedEntry{"5", "Ligue 1"})); // sent as text
        QCOMPARE(service.lastPath(), QString("/api/sub/live/football/league/get"));
    }

    // The service answers a league's matches only when the name arrives intact.
    void matchesByLeagueName_data()
    {
        QTest::addColumn<QString>("league");
        QTest::addColumn<QString>("path");
        QTest::newRow("blank") << "Premier League"
                               << "/api/sub/live/football/get/Premier%20League";
        // An empty name asks for the matches of all leagues. The path keeps its final slash,
        // unlike the channel list, which drops it.
        QTest::newRow("all leagues") << ""
                                     << "/api/sub/live/football/get/";
        // The letter ü is the bytes C3 BC in UTF-8, hence two escapes, and the blank becomes %20
        // and not a plus sign.
        QTest::newRow("Latin letter") << QString::fromUtf8("Süper Lig")
                                      << "/api/sub/live/football/get/S%C3%BCper%20Lig";
        // Each of these letters takes three bytes in UTF-8: the first, U+1019, is E1 80 99. The
        // adjacent literals form one path, broken at the encoded blanks.
        QTest::newRow("Burmese")
            << QString::fromUtf8("မြန်မာ နေရှင်နယ် လိဂ်")
            << "/api/sub/live/football/get/"
               "%E1%80%99%E1%80%BC%E1%80%94%E1%80%BA%E1%80%99%E1%80%AC%20"
               "%E1%80%94%E1%80%B1%E1%80%9B%E1%80%BE%E1%80%84%E1%80%BA%E1%80%94%E1%80%9A%E1%80%BA%20"
               "%E1%80%9C%E1%80%AD%E1%80%82%E1%80%BA";
    }
    void matchesByLeagueName()
    {
        QFETCH(QString, league);
        QFETCH(QString, path);
        auto client = signedInClient(service);
        Football football(*client->api);
        const QList<MatchRecord> matches = QCoro::waitFor(football.getFootballMatchesByLeague(league));
        // Compared in encoded form, so a name that was encoded twice or left bare would show here.
        QCOMPARE(service.lastPath(), path);
        // Without this the loop below would pass on an empty list without checking anything.
        QVERIFY(!matches.isEmpty());
        for (const MatchRecord &match : matches)
            if (!league.isEmpty())
                QCOMPARE(match.leagues, league);
    }

    // Characters a URI component keeps as they are, and those it encodes.
    void leaguePathSegment_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segment");
        // The characters encodeURIComponent leaves alone. QUrl::toPercentEncoding() by default
        // keeps only - . _ ~ of the punctuation, so ! * ' ( ) need an exception there.
        QTest::newRow("kept") << "A-Z_a.z!~*'()09"
                              << "A-Z_a.z!~*'()09";
        // The plus sign is encoded too, since a reader that follows form rules would take a bare
        // one for a blank.
        QTest::newRow("delimiters") << "a/b?c#d&e=f+g"
                                    << "a%2Fb%3Fc%23d%26e%3Df%2Bg";
        // Encoded exactly once; a second pass would turn 100%25 into 100%2525.
        QTest::newRow("percent") << "100%"
                                 << "100%25";
    }
    void leaguePathSegment()
    {
        QFETCH(QString, name);
        QFETCH(QString, segment);
        // The leading :: is required: inside this class the bare name means the test slot, not the
        // function under test.
        QCOMPARE(::leaguePathSegment(name), segment);
        // and QUrl leaves it so on the wire
        auto client = signedInClient(service);
        Football football(*client->api);
        // The result is dropped on purpose: these names are no real leagues and only the path that
        // went out matters.
        QCoro::waitFor(football.getFootballMatchesByLeague(name));
        QCOMPARE(service.lastPath(), "/api/sub/live/football/get/" + segment);
    }

    void matchRecords()
    {
        auto client = signedInClient(service);
        Football football(*client->api);
        const QList<MatchRecord> matches = QCoro::waitFor(football.getFootballMatchesByLeague(QString()));
        QVERIFY(matches.size() >= 10);
        const MatchRecord &first = matches.first();
        // The id is optional, and QCOMPARE wants both sides of one type, so the expected number is
        // wrapped as well.
        QCOMPARE(first.id, std::optional<qint64>(301));
        QCOMPARE(first.team1, QString("Northbridge United"));
        // The time stays the text that was received, with no conversion to a date or a time zone.
        QCOMPARE(first.matchTime, QString("2025-03-01 20:30:00"));
        QCOMPARE(first.leagues, QString("Premier League"));
        QVERIFY(first.featured);
        QVERIFY(!matches.at(1).featured);
        // The prefix ends at the colon so that the test does not depend on the port.
        QVERIFY(first.team1Logo.startsWith("https://127.0.0.1:"));
    }

    void sources()
    {
        auto client = signedInClient(service);
        Football football(*client->api);
        const QList<FootballSource> sources = QCoro::waitFor(football.fetchFootballSources(301));
        QCOMPARE(service.lastPath(), QString("/api/sub/live/football/source/get/301"));
        // The exact count also makes first() and at(1) below valid.
        QCOMPARE(sources.size(), 4);
        QCOMPARE(sources.first().header, QString("{\"Referer\":\"https://stream.kolmira.test/\"}"));
        QCOMPARE(sources.first().quality, QString("FHD"));
        QCOMPARE(sources.first().sourceType, QString("m3u8"));
        QVERIFY(sources.first().premium);
        QCOMPARE(sources.at(1).header, QString()); // none sent
        // Match 306 has no sources, and that reads as a plain empty list.
        QVERIFY(QCoro::waitFor(football.fetchFootballSources(306)).isEmpty());
    }

    void sourceAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("logged");
        // One source comes back although the status says error: this operation reads "data" alone,
        // whereas the league and match lists treat such an answer as a refusal.
        QTest::newRow("status not looked at")
            << 200 << QByteArray("{\"status\":\"error\",\"data\":[{\"name\":\"A\",\"url\":\"u\"}]}") << 1 << false;
        // Null data, like the object in the next row, counts as no sources rather than as a
        // failure, so nothing is logged.
        QTest::newRow("null data") << 200 << QByteArray("{\"status\":\"success\",\"data\":null}") << 0 << false;
        QTest::newRow("data not a list") << 200 << QByteArray("{\"status\":\"success\",\"data\":{\"name\":\"A\"}}") << 0
                                         << false;
        // A failed request and a body that does not parse also give an empty list; only the log
        // line sets them apart from the two rows above.
        QTest::newRow("500") << 500 << QByteArray() << 0 << true;
        QTest::newRow("malformed") << 200 << QByteArray("{\"data\":[") << 0 << true;
    }
    void sourceAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, logged);
        auto client = signedInClient(service);
        service.setFault({"/api/sub/live/football/source/get/302", 0, status, body});
        Football football(*client->api);
        LogCapture log;
        QCOMPARE(QCoro::waitFor(football.fetchFootballSources(302)).size(), count);
        QCOMPARE(log.anyStartsWith("Error fetching sources: "), logged);
    }

    // Every failure is an empty list and one line naming what failed.
    void listFailures_data()
    {
        // The part after /api/sub/live/football/, in encoded form. It also selects the operation,
        // since listFailures() looks at how it begins.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("leagues 500") << "league/get" << 500 << QByteArray()
                                     << "Error fetching football leagues: HTTP status 500";
        // For a refusal the line carries the service's own message in place of a status or a
        // parser error.
        QTest::newRow("leagues refused") << "league/get" << 200
                                         << QByteArray("{\"status\":\"error\",\"message\":\"Maintenance\"}")
                                         << "Error fetching football leagues: Maintenance";
        QTest::newRow("leagues malformed")
            << "league/get" << 200 << QByteArray("<html>") << "Error fetching football leagues: FormatException";
        // The line repeats the status that was received, here 503, and names the league in its
        // decoded form.
        QTest::newRow("matches 500") << "get/La%20Liga" << 503 << QByteArray()
                                     << "Error fetching matches for La Liga: HTTP status 503";
        // A refusal leaves the league's name out of the line, unlike the other two match failures.
        QTest::newRow("matches refused") << "get/La%20Liga" << 200
                                         << QByteArray("{\"status\":\"error\",\"message\":\"Unknown league\"}")
                                         << "Error fetching matches: Unknown league";
        QTest::newRow("matches malformed")
            << "get/La%20Liga" << 200 << QByteArray("{") << "Error fetching matches for La Liga: FormatException";
    }
    void listFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, logLine);
        auto client = signedInClient(service);
        // Faults match the decoded path, as the service routes it.
        service.setFault({"/api/sub/live/football/" + QUrl::fromPercentEncoding(path.toUtf8()), 0, status, body});
        Football football(*client->api);
        LogCapture log;
        // "league/get" leads to the league list and "get/La%20Liga" to the matches. The name
        // passed below has to be the decoded form of the one in the rows, or the request would
        // miss the fault.
        if (path.startsWith("league"))
            QVERIFY(QCoro::waitFor(football.getFootballLeague()).isEmpty());
        else
            QVERIFY(QCoro::waitFor(football.getFootballMatchesByLeague("La Liga")).isEmpty());
        // On a mismatch the captured lines are printed, so the actual wording can be read from the
        // test output.
        QVERIFY2(log.anyStartsWith(logLine), qPrintable(log.lines().join('\n')));
    }
};

QTEST_MAIN(TestFootball)
#include "tst_football.moc"
