#include "NetworkImages.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStandardPaths>

namespace {
constexpr qint64 kCacheBytes = 100 * 1024 * 1024;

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
        if (m_cas.isEmpty() || request.url().scheme() != QLatin1String("https"))
            return QNetworkAccessManager::createRequest(operation, request, data);
        QNetworkRequest trusting(request);
        QSslConfiguration tls = trusting.sslConfiguration();
        tls.addCaCertificates(m_cas);
        trusting.setSslConfiguration(tls);
        return QNetworkAccessManager::createRequest(operation, trusting, data);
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
