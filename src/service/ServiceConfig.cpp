#include "ServiceConfig.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

namespace {
const QString kFileName = QStringLiteral("kolmira.ini");

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

std::optional<QString> baseUrlProblem(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("base_url is not a valid address");
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return QStringLiteral("base_url must be an https address");
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return QStringLiteral("base_url must use https (http is allowed for loopback hosts only)");
    if (!url.path().endsWith(QLatin1String("/api/")))
        return QStringLiteral("base_url must end in \"/api/\"");
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("base_url must not carry a query, fragment or credentials");
    return std::nullopt;
}

QString findInstallationSettingsFile()
{
    const QString besideExe = QDir(QCoreApplication::applicationDirPath()).filePath(kFileName);
    if (QFileInfo::exists(besideExe))
        return besideExe;
    const QString perUser = QDir(userConfigDir()).filePath(kFileName);
    return QFileInfo::exists(perUser) ? perUser : QString();
}

std::optional<ServiceConfig> loadServiceConfig(const QString &iniPath, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return fail(QStringLiteral("No kolmira.ini found (looked next to the program and in the "
                                   "per-user config folder kolmira/)"));

    QSettings ini(iniPath, QSettings::IniFormat);
    ServiceConfig config;
    const QString base = ini.value(QStringLiteral("service/base_url")).toString().trimmed();
    if (base.isEmpty())
        return fail(QStringLiteral("%1: [service] base_url is missing").arg(iniPath));
    config.baseUrl = QUrl(base, QUrl::StrictMode);
    if (const auto problem = baseUrlProblem(config.baseUrl))
        return fail(QStringLiteral("%1: %2").arg(iniPath, *problem));

    const QString caFile = ini.value(QStringLiteral("service/ca_file")).toString().trimmed();
    if (!caFile.isEmpty()) {
        // A relative path is taken relative to the settings file, so a bundle can ship both.
        config.caFile = QFileInfo(caFile).isAbsolute()
                            ? caFile
                            : QFileInfo(iniPath).absoluteDir().filePath(caFile);
        config.extraCaCertificates = QSslCertificate::fromPath(config.caFile, QSsl::Pem);
        if (config.extraCaCertificates.isEmpty())
            return fail(QStringLiteral("%1: ca_file %2 holds no PEM certificate").arg(iniPath, config.caFile));
    }
    config.adultPin = ini.value(QStringLiteral("parental/adult_pin")).toString();
    return config;
}
