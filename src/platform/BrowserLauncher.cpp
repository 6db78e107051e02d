/*
 * Parses the address once and hands it to the desktop only when validity, host and scheme all
 * pass. An empty optional means success; a text is the error to show.
 */
#include "BrowserLauncher.h"

#include <QDesktopServices>
#include <QUrl>

std::optional<QString> launchInBrowser(const QString &address, AllowedLinks allowed)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    const bool allowedScheme
        = scheme == QLatin1String("https") || (scheme == QLatin1String("http") && allowed == AllowedLinks::Web);
    if (url.isValid() && !url.host().isEmpty() && allowedScheme && QDesktopServices::openUrl(url))
        return std::nullopt;
    return QStringLiteral("Could not launch ") + address;
}
