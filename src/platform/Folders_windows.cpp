#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

// All under %APPDATA%\kolmira, so they roam with the user's profile.
static QString appDataRoot() { return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")); }

QStringList settingsDirs() { return {QDir(appDataRoot()).filePath("kolmira")}; }

// Under Program Files (or wherever the installer put it) and in HKLM, only administrators write.
QList<SettingsSource> installationWideSettings()
{
    return {{QDir(QCoreApplication::applicationDirPath()).filePath("kolmira.ini"), QSettings::IniFormat},
            {QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kolmira"), QSettings::NativeFormat}};
}

QString userDataDir() { return QDir(appDataRoot()).filePath("kolmira"); }

QString userLogDir() { return userDataDir(); }

QString userCacheDir() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

// Nothing to change: the profile's folders (%APPDATA%, %LOCALAPPDATA%) are their user's, the
// system's and the administrators' alone, and what is made in them inherits that.
void keepFilesPrivate() {}
