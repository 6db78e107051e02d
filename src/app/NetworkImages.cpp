#include "NetworkImages.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QStandardPaths>


namespace {
constexpr qint64 kCacheBytes = 100 * 1024 * 1024;

// A picture's download as QML sees it. QML drops the download of an item that goes away,
// such as a tile scrolled past at key-repeat speed; QML itself starts only a few at a time.
// The download is let run on into the disk cache, so the picture is not fetched a second
// time; only QML is let go.
class FinishingReply : public QNetworkReply
{
public:
    FinishingReply(QNetworkReply *download, QObject *parent) : QNetworkReply(parent), m_download(download)
    {
        setRequest(download->request());
        setUrl(download->url());
        setOperation(download->operation());
        open(QIODevice::ReadOnly);
        connect(download, &QNetworkReply::metaDataChanged, this, [this] {
            takeMetaData();
            emit metaDataChanged();
        });
        connect(download, &QNetworkReply::readyRead, this, &QNetworkReply::readyRead);
        connect(download, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(download, &QNetworkReply::finished, this, [this] {
            takeMetaData();
            finish(m_download->error(), m_download->errorString());
        });
    }
    ~FinishingReply() override { release(); }

    // Cancelled as a reply would be, but the download runs on.
    void abort() override { letGo(); }
    void close() override { letGo(); }
    qint64 bytesAvailable() const override
    {
        return QNetworkReply::bytesAvailable() + (m_download ? m_download->bytesAvailable() : 0);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return m_download ? m_download->read(data, maxSize) : -1;
    }

private:
    void takeMetaData()
    {
        for (const auto &[name, value] : m_download->rawHeaderPairs())
            setRawHeader(name, value);
        for (auto attribute : {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
                               QNetworkRequest::RedirectionTargetAttribute, QNetworkRequest::SourceIsFromCacheAttribute})
            setAttribute(attribute, m_download->attribute(attribute));
    }
    void finish(NetworkError error, const QString &text)
    {
        setError(error, text);
        setFinished(true);
        if (error != NoError)
            emit errorOccurred(error);
        emit finished();
    }
    void letGo()
    {
        QNetworkReply::close();
        if (isFinished())
            return;
        release();
        finish(OperationCanceledError, QStringLiteral("Operation canceled"));
    }
    // The download, a child of the network access manager, is deleted once finished; the
    // disk cache keeps an answer once it has been read.
    void release()
    {
        QNetworkReply *download = m_download;
        m_download = nullptr;
        if (!download)
            return;
        disconnect(download, nullptr, this, nullptr);
        if (download->isFinished()) {
            download->deleteLater();
            return;
        }
        connect(download, &QNetworkReply::finished, download, [download] {
            download->readAll();
            download->deleteLater();
        });
    }

    // The manager deletes its replies when it goes, this one's download maybe first.
    QPointer<QNetworkReply> m_download;
};

class TrustingNetwork : public QNetworkAccessManager
{
public:
    TrustingNetwork(QList<QSslCertificate> cas, QObject *parent)
        : QNetworkAccessManager(parent), m_cas(std::move(cas))
    {
    }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkRequest trusting(request);
        if (!m_cas.isEmpty() && request.url().scheme() == QLatin1String("https")) {
            QSslConfiguration tls = trusting.sslConfiguration();
            tls.addCaCertificates(m_cas);
            trusting.setSslConfiguration(tls);
        }
        return new FinishingReply(QNetworkAccessManager::createRequest(operation, trusting, data), this);
    }

private:
    const QList<QSslCertificate> m_cas;
};
} // namespace

NetworkImages::NetworkImages(QString cacheDir, QList<QSslCertificate> extraCaCertificates, QObject *engine)
    : QObject(engine), m_cacheDir(std::move(cacheDir)), m_extraCaCertificates(std::move(extraCaCertificates))
{
}

// Called on QML's loading threads: reads only what the constructor set.
QNetworkAccessManager *NetworkImages::create(QObject *parent)
{
    auto *network = new TrustingNetwork(m_extraCaCertificates, parent);
    auto *cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(m_cacheDir);
    cache->setMaximumCacheSize(kCacheBytes);
    network->setCache(cache);
    return network;
}

QString NetworkImages::defaultCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}
