// Picture downloads through the network the program's picture loader uses, against the
// stand-in service: a download QML drops (its item went away) runs on into the disk cache, but
// only a few at a time; every download is bounded in time and bytes, let go or not; a picture
// too large to decode is refused before it is decoded; https never continues over http. Then
// the same through real QML Image items, which also give up pictures without keeping them.
#include "ContentService.h"
#include "HeapInUse.h"
#include "start/EngineSetup.h"
#include "shell/NetworkImages.h"

#include <QAbstractNetworkCache>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <memory>
#if !defined(__SANITIZE_ADDRESS__) && defined(Q_OS_LINUX)
#include <unistd.h>
#endif

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

using namespace std::chrono_literals;

namespace {

constexpr qint64 kMB = 1024 * 1024;

// The memory this process uses: its resident memory, or under AddressSanitizer (which keeps
// freed blocks in quarantine, resident) the heap in use.
qint64 memoryInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return heapInUse();
#elif defined(Q_OS_LINUX)
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
#else
    return -1;
#endif
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffff;
    for (char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, 0);
    qToBigEndian<quint32>(data.size(), length.data());
    QByteArray crc(4, 0);
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return length + type + data + crc;
}

// A grey PNG of this size, all black; with `pixels` false only its header (a picture that
// claims the size but holds no pixel).
QByteArray greyPng(quint32 width, quint32 height, bool pixels = true)
{
    QByteArray header(13, 0);
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample; the rest zero: grey, no interlace
    QByteArray image;
    if (pixels) // each row: a filter byte, then one byte a pixel
        image = qCompress(QByteArray(qsizetype(height) * (width + 1), 0)).mid(4); // zlib, without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", image)
        + pngChunk("IEND", {});
}

QByteArray svg(int width, int height)
{
    const QString text
        = R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2"><rect width="%1" height="%2"/></svg>)";
    return text.arg(width).arg(height).toUtf8();
}

// Short bounds, so that a test waits seconds, not the program's quarter of a minute.
PictureLimits quickLimits()
{
    PictureLimits limits;
    limits.transferTimeout = 1500ms;
    return limits;
}

enum ImageStatus { Null, Ready, Loading, Error }; // QQuickImageBase::Status

// QML Image items made by an engine whose pictures come through NetworkImages, as the
// application's do (the address made by Theme.picture()).
class Pictures
{
public:
    Pictures(const QString &cacheDir, const QList<QSslCertificate> &cas, PictureLimits limits = {})
    {
        prepareEngine(m_engine);
        m_engine.removeImageProvider(QStringLiteral("net"));
        m_engine.addImageProvider(QStringLiteral("net"), new NetworkImages(cacheDir, cas, limits));
        m_component.setData("import QtQuick\nimport Kolmira\n"
                            "Image { property url address; source: Theme.picture(address); asynchronous: true; "
                            "cache: false }",
                            QUrl());
    }
    std::unique_ptr<QObject> show(const QUrl &url, QSize sourceSize = {})
    {
        QVariantMap properties{{"address", url}};
        if (sourceSize.isValid())
            properties.insert("sourceSize", sourceSize);
        return std::unique_ptr<QObject>(m_component.createWithInitialProperties(properties));
    }
    static int status(const std::unique_ptr<QObject> &image) { return image->property("status").toInt(); }

private:
    QQmlEngine m_engine;
    QQmlComponent m_component{&m_engine};
};

} // namespace

class TestNetworkImages : public QObject
{
    Q_OBJECT

    ContentService service;
    ContentService plainService; // plain http: where a redirect that leaves TLS would go
    QTemporaryDir cacheDir;

    int nextUnusedPoster = 200; // below: the posters tests ask for by number

    QUrl poster(int number) const
    {
        return service.baseUrl().resolved(QUrl(QStringLiteral("images/poster/%1.svg").arg(number)));
    }
    // A catalogue poster no test asked for before, so that neither cache holds it.
    QUrl unusedPoster() { return poster(nextUnusedPoster++); }
    qsizetype requestsFor(const QUrl &url)
    {
        qsizetype count = 0;
        for (const QJsonValue &request : service.requests())
            count += request[QStringLiteral("path")].toString() == url.path();
        return count;
    }
    std::unique_ptr<QNetworkAccessManager> network(PictureLimits limits = {})
    {
        const NetworkImages images(cacheDir.path(), service.caCertificates(), limits);
        return std::unique_ptr<QNetworkAccessManager>(images.create(nullptr));
    }
    bool cached(QNetworkAccessManager &network, const QUrl &url) { return network.cache()->metaData(url).isValid(); }
    // The downloads of the network that have not ended (each is a reply of the network's).
    static qsizetype runningDownloads(const QNetworkAccessManager &network)
    {
        const QList<QNetworkReply *> replies = network.findChildren<QNetworkReply *>();
        return std::count_if(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isRunning(); });
    }
    // A picture the service answers with these bytes.
    bool serve(const QUrl &url, const QByteArray &body, const char *type)
    {
        return service.setFault({.path = url.path(), .status = 200, .body = body, .contentType = type});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.start());
        plainService.setPlainHttp();
        QVERIFY(plainService.start());
    }
    void init()
    {
        QVERIFY(service.reset());
        QVERIFY(plainService.reset());
    }

    void droppedDownloadStillReachesTheCache()
    {
        const QUrl url = poster(1);
        QVERIFY(service.setFault({.path = url.path(), .delayMs = 800}));
        auto first = network();
        QNetworkReply *reply = first->get(QNetworkRequest(url));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QTRY_COMPARE_WITH_TIMEOUT(requestsFor(url), 1, 10000);

        reply->close(); // what QML does when the item goes away
        QCOMPARE(finished.size(), 1);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QTRY_VERIFY_WITH_TIMEOUT(first->cache()->metaData(url).isValid(), 10000);

        auto second = network();
        QNetworkReply *again = second->get(QNetworkRequest(url));
        QTRY_VERIFY_WITH_TIMEOUT(again->isFinished(), 10000);
        QCOMPARE(again->error(), QNetworkReply::NoError);
        QVERIFY(again->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
        QVERIFY(again->readAll().startsWith("<svg"));
        QCOMPARE(requestsFor(url), 1);
    }

    // Each row would keep its download (and a connection to the host) for as long as the
    // host likes, or let its body grow the memory without end. Whether QML still wants the
    // picture or has let it go, the download ends at the bound and nothing reaches the cache.
    void boundsEveryDownload_data()
    {
        QTest::addColumn<ContentService::Fault>("fault");
        QTest::addColumn<bool>("letGo");
        QTest::addColumn<QString>("reason");
        // (Not SVG, so that the service does not compress the answers and the length is known.)
        const ContentService::Fault stalled{.delayMs = 10'000};
        const ContentService::Fault tooLarge{
            .status = 200, .body = QByteArray(kMB, 'x'), .bodyRepeat = 5, .contentType = "image/png"};
        const ContentService::Fault endless{.status = 200, .contentType = "image/png", .endless = true};
        for (bool letGo : {false, true}) {
            const char *suffix = letGo ? ", let go" : "";
            QTest::addRow("stalled%s", suffix) << stalled << letGo << "No data for 1.5 s";
            QTest::addRow("announced too large%s", suffix) << tooLarge << letGo << "larger than 4194304 bytes";
            QTest::addRow("endless%s", suffix) << endless << letGo << "larger than 4194304 bytes";
        }
    }
    void boundsEveryDownload()
    {
        QFETCH(ContentService::Fault, fault);
        QFETCH(bool, letGo);
        QFETCH(QString, reason);
        const QUrl url = unusedPoster();
        fault.path = url.path();
        QVERIFY(service.setFault(fault));
        auto pictures = network(quickLimits());

        QNetworkReply *reply = pictures->get(QNetworkRequest(url));
        if (letGo) {
            QTRY_COMPARE_WITH_TIMEOUT(requestsFor(url), 1, 10000);
            reply->close();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
            QVERIFY2(reply->errorString().contains(reason), qPrintable(reply->errorString()));
            QCOMPARE(reply->bytesAvailable(), 0);
        }
        // The download itself has ended, its connection with it: none runs on.
        QTRY_COMPARE_WITH_TIMEOUT(runningDownloads(*pictures), 0, 5000);
        QVERIFY(!cached(*pictures, url));
        QVERIFY(service.clearFaults()); // an endless answer the client did not end would run on
    }

    // Tiles scrolled past let their downloads go; only a few of them run on into the cache.
    void runsOnlyAFewLetGoDownloadsOn()
    {
        PictureLimits limits;
        limits.maxLetGo = 2;
        auto pictures = network(limits);
        QList<QUrl> urls;
        QList<QNetworkReply *> replies;
        for (int i = 0; i < 4; ++i) {
            urls << unusedPoster();
            QVERIFY(service.setFault({.path = urls.last().path(), .delayMs = 1500}));
            replies << pictures->get(QNetworkRequest(urls.last()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(urls.begin(), urls.end(), [&](const QUrl &url) { return requestsFor(url) == 1; }), 10000);
        for (QNetworkReply *reply : replies)
            reply->close();

        auto cachedCount = [&] {
            return std::count_if(urls.begin(), urls.end(), [&](const QUrl &url) { return cached(*pictures, url); });
        };
        QTRY_COMPARE_WITH_TIMEOUT(cachedCount(), 2, 10000);
        QTest::qWait(1500); // the others would have finished by now
        QCOMPARE(cachedCount(), 2);
        QVERIFY(cached(*pictures, urls[0]) && cached(*pictures, urls[1])); // the first ones let go
    }

    // Whatever size a picture is shown at, it is refused before decoding when its header
    // declares more pixels than the cap: decoding it would take seconds or hundreds of MB.
    void refusesPicturesTooLargeToDecode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("refused");
        QTest::newRow("png 20000x20000") << greyPng(20000, 20000, false) << QByteArray("image/png") << true;
        QTest::newRow("png 100x200000") << greyPng(100, 200'000, false) << QByteArray("image/png") << true;
        QTest::newRow("svg 20000x20000") << svg(20000, 20000) << QByteArray("image/svg+xml") << true;
        QTest::newRow("png at the cap") << greyPng(4096, 4096, false) << QByteArray("image/png") << false;
        QTest::newRow("svg poster") << svg(400, 600) << QByteArray("image/svg+xml") << false;
    }
    void refusesPicturesTooLargeToDecode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(bool, refused);
        const QUrl url = unusedPoster();
        QVERIFY(serve(url, body, type));
        auto pictures = network();
        QNetworkReply *reply = pictures->get(QNetworkRequest(url));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        if (refused) {
            QCOMPARE(reply->error(), QNetworkReply::UnknownContentError);
            QVERIFY2(reply->errorString().contains("too large"), qPrintable(reply->errorString()));
            QCOMPARE(reply->readAll(), QByteArray());
        } else {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll(), body);
        }
    }

    // QML decodes what it is given: a picture over the cap but within what Qt's decoder
    // allows by itself (a grey 4200x4200 takes 17 MB) shows the fallback, not the picture.
    void imageShowsFallbackForAPictureTooLargeToDecode()
    {
        const QUrl large = unusedPoster();
        QVERIFY(serve(large, greyPng(4200, 4200), "image/png"));
        const QUrl small = unusedPoster();
        QVERIFY(serve(small, greyPng(400, 600), "image/png"));
        Pictures pictures(cacheDir.path(), service.caCertificates());
        auto refused = pictures.show(large);
        auto shown = pictures.show(small);
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(shown), Ready, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(refused), Error, 10000);
        QCOMPARE(refused->property("implicitWidth").toReal(), 0.0);
        QCOMPARE(shown->property("implicitWidth").toReal(), 400.0);
    }

    // The address reaches the service as it was given, its query and escapes too.
    void loadsTheAddressAsGiven_data()
    {
        QTest::addColumn<QString>("target"); // path and query, as the service sees them
        QTest::newRow("plain") << "/api/images/poster/31.svg";
        QTest::newRow("query") << "/api/images/poster/32.svg?v=2&size=large";
        QTest::newRow("escapes") << "/api/images/poster/33.svg?name=a%20b%2Fc%25d&x=%3F";
    }
    void loadsTheAddressAsGiven()
    {
        QFETCH(QString, target);
        const QUrl url = QUrl::fromEncoded(service.baseUrl().toEncoded(QUrl::RemovePath) + target.toUtf8());
        Pictures pictures(cacheDir.path(), service.caCertificates());
        auto image = pictures.show(url);
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(image), Ready, 10000);
        QStringList targets;
        for (const QJsonValue &request : service.requests())
            targets << request[QStringLiteral("path")].toString();
        QVERIFY2(targets.contains(target), qPrintable(targets.join(' ')));
    }

    // Decoded at the size asked for (sourceSize), its shape kept: a drawing at any size, a
    // bitmap only ever made smaller (enlarging it would cost memory and show nothing more).
    void decodesAtTheSizeAskedFor_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("decoded");
        const QByteArray drawing = svg(400, 600);
        const QByteArray bitmap = greyPng(400, 600);
        QTest::newRow("svg, as it is") << drawing << QByteArray("image/svg+xml") << QSize() << QSize(400, 600);
        QTest::newRow("svg, a width") << drawing << QByteArray("image/svg+xml") << QSize(100, 0) << QSize(100, 150);
        QTest::newRow("svg, larger") << drawing << QByteArray("image/svg+xml") << QSize(800, 0) << QSize(800, 1200);
        QTest::newRow("svg, a height") << drawing << QByteArray("image/svg+xml") << QSize(0, 300) << QSize(200, 300);
        QTest::newRow("png, a width") << bitmap << QByteArray("image/png") << QSize(200, 0) << QSize(200, 300);
        QTest::newRow("png, within a box") << bitmap << QByteArray("image/png") << QSize(100, 100) << QSize(67, 100);
        QTest::newRow("png, larger") << bitmap << QByteArray("image/png") << QSize(800, 0) << QSize(400, 600);
    }
    void decodesAtTheSizeAskedFor()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QSize, asked);
        QFETCH(QSize, decoded);
        const QUrl url = unusedPoster();
        QVERIFY(serve(url, body, type));
        Pictures pictures(cacheDir.path(), service.caCertificates());
        auto image = pictures.show(url, asked);
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(image), Ready, 10000);
        QCOMPARE(QSizeF(image->property("implicitWidth").toReal(), image->property("implicitHeight").toReal()),
                 QSizeF(decoded));
    }

    // Tiles scrolled past at key-repeat speed give up pictures that are being downloaded or
    // decoded; none of them stays in memory (each of these takes 16 MB decoded, and long to
    // draw). Qt 6.8's own network loading kept the picture of a job given up while it was
    // being decoded.
    void givenUpPicturesAreFreed()
    {
        Pictures pictures(cacheDir.path(), service.caCertificates());
        QByteArray slow = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2048" height="2048">)";
        for (int layer = 0; layer < 40; ++layer)
            slow += R"(<rect width="2048" height="2048" fill="#808080" fill-opacity="0.1"/>)";
        slow += "</svg>";
        auto round = [&] {
            std::vector<std::unique_ptr<QObject>> shown;
            QEventLoop firstAnswer;
            for (int i = 0; i < 4; ++i) {
                const QUrl url = unusedPoster();
                QVERIFY(serve(url, slow, "image/svg+xml"));
                shown.push_back(pictures.show(url));
                QObject::connect(shown.back().get(), SIGNAL(statusChanged(QQuickImageBase::Status)), &firstAnswer,
                                 SLOT(quit()));
            }
            QTimer::singleShot(30000, &firstAnswer, &QEventLoop::quit);
            firstAnswer.exec();
            // One is shown: the loading thread is drawing the next ones, or about to.
            QVERIFY(std::any_of(shown.begin(), shown.end(),
                                [](const auto &image) { return Pictures::status(image) == Ready; }));
            shown.clear();
        };
        round(); // the loader's first-time costs
        QVERIFY(!QTest::currentTestFailed());
        QTest::qWait(3000);
        const qint64 before = heapInUse();
        for (int i = 0; i < 3 && !QTest::currentTestFailed(); ++i)
            round();
        QVERIFY(!QTest::currentTestFailed());
        // Less than one such picture: what the loader still has to free, it frees soon.
        auto kept = [&] { return heapInUse() - before; };
        QTRY_VERIFY2_WITH_TIMEOUT(kept() < 16 * kMB,
                                  qPrintable(QStringLiteral("%1 MB kept").arg(kept() / double(kMB), 0, 'f', 1)), 30000);
    }

    // Tiles scrolled past while their posters' host stalls: later tiles' posters still come.
    void stalledPostersDoNotStopLaterOnes()
    {
        Pictures pictures(cacheDir.path(), service.caCertificates());
        std::vector<std::unique_ptr<QObject>> stalled;
        QList<QUrl> stalledUrls;
        for (int i = 0; i < 8; ++i) { // as many as QML loads at once
            stalledUrls << unusedPoster();
            QVERIFY(service.setFault({.path = stalledUrls.last().path(), .delayMs = 60'000}));
            stalled.push_back(pictures.show(stalledUrls.last()));
        }
        // Every connection to the host (six) waits.
        auto asked = [&] {
            return std::count_if(stalledUrls.begin(), stalledUrls.end(),
                                 [&](const QUrl &url) { return requestsFor(url) > 0; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked() >= 6, 10000);
        stalled.clear();

        std::vector<std::unique_ptr<QObject>> later;
        for (int number = 61; number <= 66; ++number)
            later.push_back(pictures.show(poster(number)));
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(later.begin(), later.end(), [](const auto &image) { return Pictures::status(image) == Ready; }),
            15000);
        QVERIFY(service.clearFaults());
    }

    // An endless poster among others ends in the fallback, and leaves the memory in use
    // within less than its byte cap of a pass without it.
    void endlessPosterKeepsMemoryBounded()
    {
        if (memoryInUse() < 0)
            QSKIP("cannot tell this process's memory here");
        Pictures pictures(cacheDir.path(), service.caCertificates());
        auto pass = [&](int first, std::optional<QUrl> endless) -> qint64 {
            const qint64 before = memoryInUse();
            std::vector<std::unique_ptr<QObject>> shown;
            for (int number = first; number < first + 6; ++number)
                shown.push_back(pictures.show(poster(number)));
            std::unique_ptr<QObject> endlessImage = endless ? pictures.show(*endless) : nullptr;
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(
                    std::all_of(shown.begin(), shown.end(),
                                [](const auto &image) { return Pictures::status(image) == Ready; }),
                    15000);
                if (endlessImage)
                    QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(endlessImage), Error, 15000);
            }();
            return memoryInUse() - before;
        };
        pass(70, std::nullopt); // QML's own first-time costs
        const qint64 normal = pass(80, std::nullopt);
        const QUrl endless = unusedPoster();
        QVERIFY(service.setFault({.path = endless.path(), .status = 200, .contentType = "image/png", .endless = true}));
        const qint64 withEndless = pass(90, endless);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(withEndless < normal + 4 * kMB,
                 qPrintable(QStringLiteral("normal pass %1 MB, with an endless poster %2 MB")
                                .arg(normal / double(kMB), 0, 'f', 1)
                                .arg(withEndless / double(kMB), 0, 'f', 1)));
        QVERIFY(service.clearFaults());
    }

    // A picture from an https address is never fetched over plain http: the network refuses
    // the redirect, and QML's own loader does not follow it either.
    void imageNeverFollowsHttpsToHttp()
    {
        const QUrl secure = unusedPoster();
        const QUrl plain = plainService.baseUrl().resolved(QUrl(QStringLiteral("images/poster/101.svg")));
        QVERIFY(service.setFault({.path = secure.path(), .status = 302, .headers = {{"Location", plain.toString()}}}));
        const QUrl moved = unusedPoster();
        const QUrl elsewhere = poster(103);
        QVERIFY(
            service.setFault({.path = moved.path(), .status = 302, .headers = {{"Location", elsewhere.toString()}}}));

        Pictures pictures(cacheDir.path(), service.caCertificates());
        auto refused = pictures.show(secure);
        auto followed = pictures.show(moved); // https to https is followed
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(followed), Ready, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Pictures::status(refused), Error, 10000);
        QTest::qWait(500);
        QCOMPARE(plainService.requests().size(), 0);
    }
};

QTEST_MAIN(TestNetworkImages)
#include "tst_network_images.moc"
