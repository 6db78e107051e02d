// The live player's logic against real libmpv (no picture, no sound) and the stand-in
// service's header-protected stream: the header text decides the request headers, and a
// text that cannot be used opens nothing at all (checked in the service's request log).
#include "ServiceTest.h"
#include "playback/LivePlayerScreenModel.h"
#include "LogCapture.h"
#include "PlayerTestSupport.h"
#include "ScreenHarness.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

Q_DECLARE_METATYPE(MpvPlayer::Headers)

namespace {
const QString kReferer = QStringLiteral("{\"Referer\":\"https://stream.kolmira.test/\"}");
} // namespace

class TestLivePlayerModel : public ServiceTest
{
    Q_OBJECT

    std::unique_ptr<LivePlayerScreenModel> openStream(const QString &url, const QString &header)
    {
        auto model = makeSilentModel<LivePlayerScreenModel>();
        model->setUrl(url);
        model->setHeader(header);
        model->start();
        return model;
    }
    QString protectedUrl() const { return media("protected/index.m3u8"); }
    // The requests for the protected stream's playlist in the service's log, with the
    // headers they came with.
    QJsonArray playlistRequests()
    {
        QJsonArray found;
        for (const QJsonValue &request : service.requests())
            if (request.toObject().value("path").toString() == "/media/protected/index.m3u8")
                found.append(request);
        return found;
    }

public:
    TestLivePlayerModel() : ServiceTest(QStringLiteral(KOLMIRA_MEDIA_DIR)) {}

private slots:
    void trustsWhatTheServiceClientTrusts()
    {
        ScreenHarness harness(service);
        auto model = makeSilentModel<LivePlayerScreenModel>();
        QVERIFY(::trustsWhatTheServiceClientTrusts(*model->player(), service));
    }

    void parseStreamHeaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<MpvPlayer::Headers>("headers");
        QTest::newRow("empty") << "" << true << MpvPlayer::Headers{};
        QTest::newRow("blanks") << " \t\n " << true << MpvPlayer::Headers{};
        QTest::newRow("empty object") << "{}" << true << MpvPlayer::Headers{};
        QTest::newRow("two members") << " {\"Referer\": \"https://a.test/\", \"User-Agent\": \"Kol/1\"} " << true
                                     << MpvPlayer::Headers{{"Referer", "https://a.test/"}, {"User-Agent", "Kol/1"}};
        QTest::newRow("array") << "[\"Referer\", \"https://a.test/\"]" << false << MpvPlayer::Headers{};
        QTest::newRow("number value") << "{\"X-Key\": 12}" << false << MpvPlayer::Headers{};
        QTest::newRow("null value") << "{\"X-Key\": null}" << false << MpvPlayer::Headers{};
        QTest::newRow("object value") << "{\"X-Key\": {\"a\": \"b\"}}" << false << MpvPlayer::Headers{};
        QTest::newRow("text") << "\"Referer: x\"" << false << MpvPlayer::Headers{};
        QTest::newRow("not JSON") << "Referer: https://a.test/" << false << MpvPlayer::Headers{};
        QTest::newRow("cut short") << "{\"Referer\": \"https://a.test/\"" << false << MpvPlayer::Headers{};
    }
    void parseStreamHeaders()
    {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        QFETCH(MpvPlayer::Headers, headers);
        QString error;
        const auto parsed = ::parseStreamHeaders(text, &error);
        QCOMPARE(parsed.has_value(), usable);
        QCOMPARE(error.isEmpty(), usable);
        if (usable)
            QCOMPARE(*parsed, headers);
    }

    // The header-protected stream plays with its header; without it, it does not, and a
    // wrong header is reported like a header error.
    void protectedStream_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("headerErrorLogged");
        QTest::newRow("its header") << kReferer << true << false;
        QTest::newRow("no header") << "  " << false << false;
        QTest::newRow("wrong header") << "{\"Referer\":\"https://elsewhere.test/\"}" << false << true;
        QTest::newRow("empty header object") << "{}" << false << true; // headers given, even if none
    }
    void protectedStream()
    {
        QFETCH(QString, header);
        QFETCH(bool, plays);
        QFETCH(bool, headerErrorLogged);
        ScreenHarness harness(service);
        LogCapture log;
        auto model = openStream(protectedUrl(), header);
        QCOMPARE(model->player()->hardwareDecoding(), false);
        QSignalSpy errors(model->player(), &MpvPlayer::errorOccurred);
        if (plays) {
            QVERIFY(reaches(*model->player(), 1.5));
            QTRY_COMPARE(model->buffering(), false);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
            QVERIFY2(errors.first().first().toString().contains("403"), qPrintable(errors.first().first().toString()));
            QCOMPARE(model->player()->position(), 0.0);
        }
        QCOMPARE(log.anyStartsWith("Header parsing error: "), headerErrorLogged);
    }

    // Every member of the header object goes with each request of the stream, playlist and
    // segments; a blank text sends none of them.
    void headersGoWithEveryStreamRequest_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("two members") << "{\"Referer\":\"https://stream.kolmira.test/\",\"X-Stream-Key\":\"k1\"}"
                                     << QStringList{"Referer", "https://stream.kolmira.test/", "X-Stream-Key", "k1"};
        QTest::newRow("blank") << "  " << QStringList{};
    }
    void headersGoWithEveryStreamRequest()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, sent);
        ScreenHarness harness(service);
        auto model = openStream(protectedUrl(), header);
        if (!sent.isEmpty())
            QVERIFY(reaches(*model->player(), 1.5));
        QTRY_VERIFY_WITH_TIMEOUT(!playlistRequests().isEmpty(), 10000);

        int streamRequests = 0;
        for (const QJsonValue &request : service.requests()) {
            if (!request.toObject().value("path").toString().startsWith("/media/protected/"))
                continue;
            ++streamRequests;
            const QJsonObject headers = request.toObject().value("headers").toObject();
            for (qsizetype i = 0; i < sent.size(); i += 2)
                QCOMPARE(headers.value(sent[i].toLower()).toString(), sent[i + 1]);
            if (sent.isEmpty()) {
                QVERIFY(!headers.contains("referer"));
                QVERIFY(!headers.contains("x-stream-key"));
            }
        }
        if (!sent.isEmpty())
            QVERIFY2(streamRequests >= 2, "the playlist and at least one segment");
    }

    // A header text that cannot be used is logged and nothing is requested at all.
    void unusableHeaderOpensNothing_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("JSON array") << "[{\"Referer\":\"https://stream.kolmira.test/\"}]";
        QTest::newRow("number value") << "{\"X-Stream-Key\": 7}";
        QTest::newRow("not JSON") << "Referer=https://stream.kolmira.test/";
        QTest::newRow("line break in a value") << "{\"X-Stream-Key\":\"k1\\r\\nHost: elsewhere\"}";
        QTest::newRow("line break in a name") << "{\"X-Stream\\nKey\":\"k1\"}";
    }
    void unusableHeaderOpensNothing()
    {
        QFETCH(QString, header);
        ScreenHarness harness(service);
        LogCapture log;
        auto model = openStream(protectedUrl(), header);
        QVERIFY(log.anyStartsWith("Header parsing error: "));
        QTest::qWait(1500);
        QCOMPARE(playlistRequests().size(), 0);
        QCOMPARE(model->player()->position(), 0.0);
    }

    // Only http and https addresses are opened.
    void refusesOtherAddresses()
    {
        ScreenHarness harness(service);
        auto model = makeSilentModel<LivePlayerScreenModel>();
        QSignalSpy errors(model->player(), &MpvPlayer::errorOccurred);
        model->setUrl("file:///etc/hostname");
        model->start();
        QCOMPARE(errors.size(), 1);
        QTest::qWait(500);
        QCOMPARE(model->player()->duration(), 0.0);
    }

    // A stream that fails while it buffers stops saying so: nothing more is coming.
    void anErrorEndsTheBuffering()
    {
        ScreenHarness harness(service);
        auto model = openStream(protectedUrl(), kReferer);
        QVERIFY(model->buffering());
        emit model->player()->errorOccurred(QStringLiteral("Connection reset"));
        QCOMPARE(model->buffering(), false);
    }

    // Leaving while the stream still opens releases the player: no further request of the
    // stream goes out, and nothing late reaches anything (no warning at all).
    void closingWhileOpening()
    {
        ScreenHarness harness(service);
        auto model = openStream(protectedUrl(), kReferer);
        QVERIFY(model->buffering());
        model.reset();
        QTest::failOnWarning(QRegularExpression("."));
        QTest::qWait(300); // a request already on its way may still reach the service
        const auto streamRequests = [this] {
            const QJsonArray requests = service.requests();
            return std::count_if(requests.begin(), requests.end(), [](const QJsonValue &request) {
                return request.toObject().value("path").toString().startsWith("/media/protected/");
            });
        };
        const auto before = streamRequests();
        QTest::qWait(1500);
        QCOMPARE(streamRequests(), before);
    }
};

QTEST_MAIN(TestLivePlayerModel)
#include "tst_live_player_model.moc"
