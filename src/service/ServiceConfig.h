#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the content service lives and which extra CA may vouch for it, read once at
// start-up from the installation's kolmira.ini, or the file given with --config; and the
// adult PIN, which gates what the user may see and so is read from the installation-wide
// settings only (installationWideSettings()), from the first of them that exists. Where none
// exists, the file read for the service gives it too, and the log says that the PIN is then
// set by the user.
struct ServiceConfig {
    QUrl baseUrl;                                 // ends in "/api/"
    QList<QSslCertificate> extraCaCertificates{}; // from [service] ca_file, may be empty
    QString caFile{};                             // the same file's path
    QString adultPin{};                           // [parental] adult_pin: digits or a hash (AdultPin.h)
};

// Checks a configured base URL: https anywhere, http only for loopback hosts, and the
// path must end in "/api/". Returns the reason it is refused, or nothing when it is fine.
std::optional<QString> baseUrlProblem(const QUrl &url);

// Where kolmira.ini is looked for, in this order: next to the executable, then in the
// per-user config folder, then in the installation-wide ones (settingsDirs()). The first
// one that exists is read.
QStringList installationSettingsPlaces();

// Reads and validates a settings file, the adult PIN from where it is to be read. On failure
// returns nothing and sets *error to a message that names the file and the key that is wrong.
std::optional<ServiceConfig> loadServiceConfig(const QString &iniPath, QString *error);

// The installation's settings, from the first kolmira.ini found. On failure *error tells a
// person what to mend: the problem, then every place kolmira.ini was looked for.
std::optional<ServiceConfig> loadInstallationSettings(QString *error);
