/*
 * Finds the installation's kolmira.ini and turns it into a checked ServiceConfig, or into a
 * message about the first thing wrong with it. loadInstallationSettings picks the file and
 * loadServiceConfig checks it in order: the file, the base URL, the CA file. The adult PIN comes
 * last and by its own path, through adultPinFor, because the file just read may not be the one
 * entitled to set it.
 */
#include "ServiceConfig.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>

#include <algorithm>

namespace {
const QString kFileName = QStringLiteral("kolmira.ini");

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool exists(const SettingsSource &source)
{
    // An INI source exists as soon as its file does, even an empty one. A source in another format
    // exists once it holds a key.
    return source.format == QSettings::IniFormat ? QFileInfo::exists(source.path)
                                                 : !QSettings(source.path, source.format).allKeys().isEmpty();
}

QString adultPinIn(const QSettings &settings)
{
    // A hash has commas, which make an unquoted INI value a list: put back together.
    const QVariant value = settings.value(QStringLiteral("parental/adult_pin"));
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
}

// A person's own settings (or a file they name with --config) must not set the PIN that
// gates them, unless the installation has no settings of its own.
QString adultPinFor(const QString &settingsFile)
{
    const QList<SettingsSource> sources = installationWideSettings();
    // The first source that exists decides, even when it has no PIN: the empty text is returned
    // and settingsFile is not asked, so a user's file cannot fill that gap.
    for (const SettingsSource &source : sources)
        if (exists(source))
            return adultPinIn(QSettings(source.path, source.format));
    const QString pin = adultPinIn(QSettings(settingsFile, QSettings::IniFormat));
    if (!pin.isEmpty()) {
        QStringList places;
        for (const SettingsSource &source : sources)
            places << QDir::toNativeSeparators(source.path);
        qInfo().noquote() << QStringLiteral("kolmira: the adult PIN is set by the user, in %1: no installation-wide "
                                            "settings exist (%2)")
                                 .arg(QDir::toNativeSeparators(settingsFile), places.join(QStringLiteral(", ")));
    }
    return pin;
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

QStringList installationSettingsPlaces()
{
    // applicationDirPath() needs the QCoreApplication object, so this must not be called before
    // that is made.
    QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(kFileName)};
    for (const QString &dir : settingsDirs())
        places << QDir(dir).filePath(kFileName);
    return places;
}

std::optional<ServiceConfig> loadServiceConfig(const QString &iniPath, QString *error)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // Checked first because QSettings opens a missing file without an error; the message would
    // then blame a missing base_url.
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return fail(QStringLiteral("%1 does not exist").arg(iniPath));

    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fail(QStringLiteral("%1 cannot be read as a settings file").arg(iniPath));
    ServiceConfig config;
    const QString base = ini.value(QStringLiteral("service/base_url")).toString().trimmed();
    if (base.isEmpty())
        return fail(QStringLiteral("%1: [service] base_url is missing").arg(iniPath));
    // StrictMode leaves a malformed address invalid instead of repairing it, so baseUrlProblem can
    // report it.
    config.baseUrl = QUrl(base, QUrl::StrictMode);
    if (const auto problem = baseUrlProblem(config.baseUrl))
        return fail(QStringLiteral("%1: [service] %2").arg(iniPath, *problem));

    const QString caFile = ini.value(QStringLiteral("service/ca_file")).toString().trimmed();
    if (!caFile.isEmpty()) {
        // A relative path is taken relative to the settings file, so a bundle can ship both.
        config.caFile = QFileInfo(caFile).isAbsolute() ? caFile : QFileInfo(iniPath).absoluteDir().filePath(caFile);
        // The list is empty both when the file cannot be read and when it holds no certificate, so
        // one message covers both. A ca_file that is named must give at least one certificate.
        config.extraCaCertificates = QSslCertificate::fromPath(config.caFile, QSsl::Pem);
        if (config.extraCaCertificates.isEmpty())
            return fail(
                QStringLiteral("%1: [service] ca_file %2 holds no PEM certificate").arg(iniPath, config.caFile));
    }
    // Left until every check has passed, so a refused file never causes the log line about a PIN
    // set by the user.
    config.adultPin = adultPinFor(iniPath);
    return config;
}

std::optional<ServiceConfig> loadInstallationSettings(QString *error)
{
    const QStringList places = installationSettingsPlaces();
    // Only existence counts. A file that is found but refused ends the search with its own error;
    // later places are not tried.
    const auto found
        = std::find_if(places.cbegin(), places.cend(), [](const QString &place) { return QFileInfo::exists(place); });
    QString problem;
    std::optional<ServiceConfig> config;
    if (found == places.cend())
        problem = QStringLiteral("No kolmira.ini found.");
    else
        config = loadServiceConfig(*found, &problem);
    // The places are listed after either kind of failure, none found or one refused. On success
    // *error stays untouched.
    if (!config && error)
        *error = problem + QStringLiteral("\nkolmira.ini is looked for here, in this order:\n")
            + places.join(QLatin1Char('\n'));
    return config;
}
