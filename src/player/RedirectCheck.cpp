#include "RedirectCheck.h"

#include "StreamPolicy.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
// Longer than any answer of a working source takes; then libavformat tries itself.
constexpr int kTimeoutMs = 10000;

bool matchesName(const QString &name, const QString &host)
{
    if (name.startsWith(QLatin1String("*."))) { // a wildcard stands for one label
        const qsizetype dot = host.indexOf(u'.');
        return dot > 0 && host.mid(dot).compare(name.mid(1), Qt::CaseInsensitive) == 0;
    }
    return name.compare(host, Qt::CaseInsensitive) == 0;
}

// Whether the certificate is for `host` as libavformat's TLS reads it: by its alternative
// names where it has any, by its common name only where it has none. Qt also takes a
// matching common name beside alternative names that do not match.
bool namesHost(const QSslCertificate &certificate, const QString &host)
{
    const auto alternatives = certificate.subjectAlternativeNames();
    const QHostAddress address(host);
    const QStringList names = alternatives.isEmpty()
        ? certificate.subjectInfo(QSslCertificate::CommonName)
        : alternatives.values(address.isNull() ? QSsl::DnsEntry : QSsl::IpAddressEntry);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return address.isNull() ? matchesName(name, host) : QHostAddress(name) == address;
    });
}
} // namespace

RedirectCheck::RedirectCheck(const QString &address, const RequestHeaders &headers, const QString &caFile,
                             QObject *parent)
    : QObject(parent), m_source(address), m_withHeaders(!headers.isEmpty()), m_address(address)
{
    if (caFile.isEmpty()) {
        ask({}, headers);
        return;
    }
    // A file read: off the UI thread.
    connect(&m_authorities, &QFutureWatcherBase::finished, this,
            [this, headers] { ask(m_authorities.result(), headers); });
    m_authorities.setFuture(QtConcurrent::run([caFile] { return QSslCertificate::fromPath(caFile); }));
}

void RedirectCheck::ask(const QList<QSslCertificate> &authorities, const RequestHeaders &headers)
{
    QNetworkRequest request(m_source);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(StreamPolicy::maxRedirects);
    request.setTransferTimeout(kTimeoutMs);
    if (!authorities.isEmpty()) {
        // Only these, as libavformat trusts only the player's file.
        QSslConfiguration tls = request.sslConfiguration();
        tls.setCaCertificates(authorities);
        request.setSslConfiguration(tls);
    }
    QNetworkReply *reply = m_network.get(request);
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
        if (const QString problem = StreamPolicy::redirectProblem(m_source, m_withHeaders, target);
            !problem.isEmpty()) {
            m_ended = true;
            reply->abort();
            emit refused(problem);
            return;
        }
        m_address = target.toString(QUrl::FullyEncoded);
        emit reply->redirectAllowed();
    });
    const auto end = [this, reply] {
        if (m_ended)
            return;
        m_ended = true;
        reply->abort();
        emit reached(m_address);
    };
    // Before anything is sent there.
    connect(reply, &QNetworkReply::encrypted, this, [reply, end] {
        if (!namesHost(reply->sslConfiguration().peerCertificate(), reply->url().host()))
            end();
    });
    // The first answer that is no redirect (a redirect's is followed by redirected()), or
    // the end of asking, also by a failure or too many redirects.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, end] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 300 || status >= 400 || !reply->hasRawHeader("Location"))
            end();
    });
    connect(reply, &QNetworkReply::finished, this, end);
}
