#pragma once

#include "text/RequestHeaders.h"

#include <QFutureWatcher>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

// The redirects of a source, followed one by one under the stream policy, so that
// libavformat, which would follow any, is handed the address they end at. The source is
// asked for with its headers, trusting what the player trusts; the first answer that is no
// redirect ends the check unread.
class RedirectCheck : public QObject
{
    Q_OBJECT
public:
    // caFile: the CAs trusted instead of the system's, as the player's (empty: the system's).
    RedirectCheck(const QString &address, const RequestHeaders &headers, const QString &caFile,
                  QObject *parent = nullptr);

signals:
    // Where libavformat goes on: where the redirects ended, also when asking there failed
    // (libavformat then finds why, and says so).
    void reached(const QString &address);
    // A redirect the policy refuses: the stream is not opened.
    void refused(const QString &problem);

private:
    void ask(const QList<QSslCertificate> &authorities, const RequestHeaders &headers);

    const QUrl m_source;
    const bool m_withHeaders;
    QString m_address; // the address reached so far
    QNetworkAccessManager m_network;
    QFutureWatcher<QList<QSslCertificate>> m_authorities;
    bool m_ended = false;
};
