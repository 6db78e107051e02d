#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>

// Where the content service lives and which extra CA may vouch for it. Read once at
// start-up from the installation's kolmira.ini.
struct ServiceConfig {
    QUrl baseUrl;                              // ends in "/api/"
    QList<QSslCertificate> extraCaCertificates; // from [service] ca_file, may be empty
    QString caFile;                            // the same file's path
    QString adultPin;                          // [parental] adult_pin
};

// Checks a configured base URL: https anywhere, http only for loopback hosts, and the
// path must end in "/api/". Returns the reason it is refused, or nothing when it is fine.
std::optional<QString> baseUrlProblem(const QUrl &url);

// The first kolmira.ini found: next to the executable, then in the per-user config folder.
QString findInstallationSettingsFile();

// Reads and validates the settings file. On failure returns nothing and sets *error to a
// message fit for the console.
std::optional<ServiceConfig> loadServiceConfig(const QString &iniPath, QString *error);
