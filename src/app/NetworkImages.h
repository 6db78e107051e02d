#pragma once

#include <QList>
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslCertificate>
#include <QString>

// Where QML's pictures from the network (channel logos, team badges, posters) come from:
// one disk cache shared by every screen and kept across runs, so that a picture is fetched
// once; and the installation's extra CA trusted, as for the service calls. QML asks for a
// network access manager per loading thread, hence a factory. Owned by its engine.
class NetworkImages : public QObject, public QQmlNetworkAccessManagerFactory
{
public:
    NetworkImages(QString cacheDir, QList<QSslCertificate> extraCaCertificates, QObject *engine);

    QNetworkAccessManager *create(QObject *parent) override;

    // The per-user cache folder the application uses.
    static QString defaultCacheDir();

private:
    const QString m_cacheDir;
    const QList<QSslCertificate> m_extraCaCertificates;
};
