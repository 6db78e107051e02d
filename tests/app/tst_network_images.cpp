// Picture downloads through the network access manager QML uses: a download QML drops
// (its item went away) runs on into the disk cache.
#include "ContentService.h"
#include "app/NetworkImages.h"

#include <QAbstractNetworkCache>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Fetches a poster, drops the reply before the answer comes, then asks for the same URL through a
// second manager. Both managers come from network() and share one cache folder, so the second can
// be served from what the first left on disk. The service's request log is the witness that the
// picture crossed the network once.
class TestNetworkImages : public QObject
{
    Q_OBJECT

    ContentService service;
    QTemporaryDir cacheDir;
    QObject engine; // owns the NetworkImages, as a QML engine would

    QUrl poster(int number) const
    {
        return service.baseUrl().resolved(QUrl(QStringLiteral("images/poster/%1.svg").arg(number)));
    }
    qsizetype requestsFor(const QUrl &url)
    {
        qsizetype count = 0;
        for (const QJsonValue &request : service.requests())
            count += request[QStringLiteral("path")].toString() == url.path();
        return count;
    }
    std::unique_ptr<QNetworkAccessManager> network()
    {
        auto *images = new NetworkImages(cacheDir.path(), service.caCertificates(), &engine);
        return std::unique_ptr<QNetworkAccessManager>(images->create(nullptr));
    }

private slots:
    void initTestCase() { QVERIFY(service.start()); }
    void init() { QVERIFY(service.reset()); }

    void droppedDownloadStillReachesTheCache()
    {
        const QUrl url = poster(1);
        // The 800 ms delay holds the answer back so that the close below comes before it; a
        // finished download would show nothing about dropped ones.
        QVERIFY(service.setFault({.path = url.path(), .delayMs = 800}));
        auto first = network();
        QNetworkReply *reply = first->get(QNetworkRequest(url));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The request must have reached the service before the close, or nothing would be under
        // way to run on.
        QTRY_COMPARE_WITH_TIMEOUT(requestsFor(url), 1, 10000);

        reply->close(); // what QML does when the item goes away
        QCOMPARE(finished.size(), 1);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        // The reply has already ended as cancelled, so the cache entry is the sign that the
        // download completed.
        QTRY_VERIFY_WITH_TIMEOUT(first->cache()->metaData(url).isValid(), 10000);

        auto second = network();
        QNetworkReply *again = second->get(QNetworkRequest(url));
        QTRY_VERIFY_WITH_TIMEOUT(again->isFinished(), 10000);
        QCOMPARE(again->error(), QNetworkReply::NoError);
        QVERIFY(again->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
        QVERIFY(again->readAll().startsWith("<svg"));
        QCOMPARE(requestsFor(url), 1);
    }
};

QTEST_MAIN(TestNetworkImages)
#include "tst_network_images.moc"
