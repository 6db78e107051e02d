#include "BrowserLauncher.h"

#include <QDesktopServices>
#include <QUrl>

std::optional<QString> launchInBrowser(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    const bool webAddress = url.isValid() && !url.host().isEmpty()
                            && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    if (webAddress && QDesktopServices::openUrl(url))
        return std::nullopt;
    return QStringLiteral("Could not launch ") + address;
}
