#pragma once

#include <QList>
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslCertificate>
#include <QString>

#include <chrono>

// Bounds of picture downloads. Pictures come from any host the service names: a host that
// stalls, an endless or huge body, or a picture too large to decode must cost little.
struct PictureLimits {
    // No byte for this long: the download is aborted.
    std::chrono::milliseconds transferTimeout{15'000};
    // Announced or received beyond this, the download is aborted. Posters, logos and covers
    // are a few hundred KB.
    qint64 maxBytes = 4 * 1024 * 1024;
    // Downloads QML let go that may run on into the disk cache at one time; further ones are
    // aborted. Fewer than a host's six connections, so a stalling host cannot take them all.
    int maxLetGo = 4;
    // A picture whose header declares more pixels is refused before it is decoded (this many
    // take 64 MB decoded, a 4K cover less than half of that).
    qint64 maxPixels = 4096 * 4096;
};

// Where QML's pictures from the network (channel logos, team badges, posters) come from:
// one disk cache shared by every screen and kept across runs, so that a picture is fetched
// once; the installation's extra CA trusted, as for the service calls (and, as Qt's
// network does by default, no redirect from https to http); and every download bounded
// (PictureLimits). QML asks for a network
// access manager per loading thread, hence a factory. Owned by its engine.
class NetworkImages : public QObject, public QQmlNetworkAccessManagerFactory
{
public:
    NetworkImages(QString cacheDir, QList<QSslCertificate> extraCaCertificates, QObject *engine,
                  PictureLimits limits = {});

    QNetworkAccessManager *create(QObject *parent) override;

    // The per-user cache folder the application uses.
    static QString defaultCacheDir();

private:
    const QString m_cacheDir;
    const QList<QSslCertificate> m_extraCaCertificates;
    const PictureLimits m_limits;
};
