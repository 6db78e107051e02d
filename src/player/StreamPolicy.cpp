/*
 * Decides by address text alone where a stream may be opened and redirected, keeping no state
 * between calls. sourceProblem is the gate: playerAddress and allowedProtocols only tell https
 * from everything else, so they rely on an address it has let through. Refusals come back as text,
 * and an empty string means allowed.
 */
#include "StreamPolicy.h"

#include <QUrl>

#include <algorithm>

namespace {

bool isSecure(const QString &address) { return address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive); }

bool isNetworkAddress(const QString &address)
{
    if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    // A control character would end up in the request line.
    if (std::any_of(address.begin(), address.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return false;
    return !QUrl(address).host().isEmpty();
}

int portOf(const QUrl &url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

} // namespace

namespace StreamPolicy {

QString sourceProblem(const QString &address, const RequestHeaders &headers)
{
    if (!isNetworkAddress(address))
        return QStringLiteral("Refused to open an address that is not http or https");
    for (const auto &[name, value] : headers)
        if (QString problem = headerProblem(name, value); !problem.isEmpty())
            return problem;
    return {};
}

QString playerAddress(const QString &address)
{
    return isSecure(address) ? QStringLiteral("https") + address.mid(5) : QStringLiteral("http") + address.mid(4);
}

QByteArray allowedProtocols(const QString &address)
{
    return isSecure(address) ? QByteArrayLiteral("https,tls,tcp,crypto,httpproxy")
                             : QByteArrayLiteral("http,https,tcp,tls,crypto,httpproxy");
}

bool libavformatFollowsRedirects(const QString &address, const RequestHeaders &headers)
{
    return !isSecure(address) && headers.isEmpty();
}

QString redirectProblem(const QUrl &source, bool withHeaders, const QUrl &target)
{
    // QUrl lower-cases scheme and host, so exact comparisons are enough below.
    const QString to = target.scheme();
    if ((to != QLatin1String("http") && to != QLatin1String("https")) || target.host().isEmpty())
        return QStringLiteral("Refused a redirect of a stream to an address that is not http or https");
    if (source.scheme() == QLatin1String("https") && to != QLatin1String("https"))
        return QStringLiteral("Refused a redirect of an https stream to http");
    if (withHeaders && (target.host() != source.host() || portOf(target) != portOf(source)))
        return QStringLiteral("Refused a redirect of a stream with request headers to another host");
    return {};
}

} // namespace StreamPolicy
