#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QString>

// The video player's TLS (FFmpeg's) trusts either the system's CAs or the CAs of one file,
// never both: given the installation's extra CA file, it would refuse a stream on a CDN with
// a public certificate that the service client and the pictures accept. So the player gets
// one file holding both.

// PEM text of systemCas and then extraCas, each certificate once.
QByteArray caBundle(const QList<QSslCertificate> &systemCas, const QList<QSslCertificate> &extraCas);

// The CA file for the video player: the system's CAs and the installation's extra ones,
// written once into the program's own folder, readable and writable by its owner only, on a
// worker thread as soon as this object is made.
class PlayerCaFile
{
public:
    // Nothing is written without extra CAs where the player finds the system's CAs itself.
    // Should the bundle fail to be written, the player trusts fallbackFile alone (logged).
    PlayerCaFile(const QString &folder, const QList<QSslCertificate> &extraCas, const QString &fallbackFile);

    // The file for the player's caFile; "" for the system's CAs. Waits (a moment) for the
    // bundle if it is still being written.
    QString path() const;

private:
    QFuture<QString> m_path;
};
