#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QQuickImageProvider>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QThread;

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
// "image://net/<address, URI-encoded>" (Theme.picture() makes it). One disk cache shared by
// every screen and kept across runs, so that a picture is fetched once; the installation's
// extra CA trusted, as for the service calls (and, as Qt's network does by default, no
// redirect from https to http); and every download bounded (PictureLimits). The picture is
// decoded on QML's loading thread at the size asked for (sourceSize).
// The program owns each answer it gives QML, so an answer QML gives up (its item went away)
// is freed with everything in it; Qt's own network loading leaked the decoded picture of a
// job given up while it was being decoded (Qt 6.8). Owned by its engine.
class NetworkImages : public QQuickAsyncImageProvider
{
    Q_OBJECT
public:
    NetworkImages(QString cacheDir, QList<QSslCertificate> extraCaCertificates, PictureLimits limits = {});

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // A new picture network (its downloads bounded, its answers kept in the disk cache) in
    // the calling thread. QML's loading thread gets one made on first use, deleted when it ends.
    QNetworkAccessManager *create(QObject *parent) const;

    // The per-user cache folder the application uses.
    static QString defaultCacheDir();

signals:
    // Bytes received and expected (-1 while not announced) of the download of an address;
    // emitted on the loading thread.
    void downloadProgress(const QUrl &address, qint64 received, qint64 total);

private:
    QNetworkAccessManager *networkOfThisThread();

    const QString m_cacheDir;
    const QList<QSslCertificate> m_extraCaCertificates;
    const PictureLimits m_limits;
    QMutex m_networksLock;
    QHash<QThread *, QPointer<QNetworkAccessManager>> m_networks;
};
