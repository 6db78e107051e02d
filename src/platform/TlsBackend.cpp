/*
 * Switches Qt to its OpenSSL TLS backend on Windows; elsewhere Qt's own choice stands and the
 * answer is true.
 */
#include "TlsBackend.h"

#include <QDebug>
#include <QSslSocket>

bool chooseTlsBackend()
{
#ifdef Q_OS_WIN
    const QString wanted = QStringLiteral("openssl");
    // Already active counts as success, without setting it again.
    if (QSslSocket::activeBackend() == wanted || QSslSocket::setActiveBackend(wanted))
        return true;
    qWarning().noquote() << QStringLiteral("kolmira: the OpenSSL TLS backend cannot be loaded (its DLLs are "
                                           "missing?): the service's connections use %1")
                                .arg(QSslSocket::activeBackend());
    return false;
#else
    return true;
#endif
}
