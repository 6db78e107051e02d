/*
 * Provides the video player with one PEM file holding the system's CAs and the extra ones. The
 * constructor decides whether a file is needed and leaves the writing to a pool thread, whose
 * result path() collects.
 */
#include "CaBundle.h"

#include "platform/TlsBackend.h"
#include "store/Background.h"

#include <QDebug>
#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QSslConfiguration>
#include <QThreadPool>

namespace {
const QString kFileName = QStringLiteral("player-ca-bundle.pem");

// A file only its owner may change: whoever could add a CA to it could stand in for any site.
bool writePrivately(const QString &path, const QByteArray &contents)
{
    // QSaveFile replaces the target only in commit(), so a failed step leaves an earlier bundle
    // intact. Permissions are narrowed before the contents are written.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(contents) == contents.size() && file.commit();
}
} // namespace

QByteArray caBundle(const QList<QSslCertificate> &systemCas, const QList<QSslCertificate> &extraCas)
{
    QByteArray pem;
    QSet<QSslCertificate> added;
    for (const QList<QSslCertificate> *cas : {&systemCas, &extraCas}) {
        for (const QSslCertificate &ca : *cas) {
            // The set spans both lists, so a CA found in each is written once.
            if (ca.isNull() || added.contains(ca))
                continue;
            added.insert(ca);
            pem += ca.toPem();
        }
    }
    return pem;
}

PlayerCaFile::PlayerCaFile(const QString &folder, const QList<QSslCertificate> &extraCas, const QString &fallbackFile)
{
    if (extraCas.isEmpty() && playerFindsSystemCas())
        return; // m_path stays empty: no file, the player trusts the system's CAs
    m_path = runInPool(*QThreadPool::globalInstance(), [folder, extraCas, fallbackFile] {
        const QString path = QDir(folder).filePath(kFileName);
        if (QDir().mkpath(folder)
            && writePrivately(path, caBundle(QSslConfiguration::systemCaCertificates(), extraCas)))
            return path;
        qInfo().noquote() << "Could not write " + path + "; the video player trusts " + fallbackFile + " alone";
        return fallbackFile;
    });
}

// The future is invalid when the constructor returned early, hence the empty path. Otherwise
// result() blocks until the worker has finished.
QString PlayerCaFile::path() const { return m_path.isValid() ? m_path.result() : QString(); }
