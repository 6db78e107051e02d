#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <shlobj.h>
#include <windows.h>

// All under %APPDATA%\kolmira, so they roam with the user's profile. Asked of the shell rather
// than read from the variable, which a process may have been started without (the folder would
// then be relative to wherever it was started).
static QString appDataRoot()
{
    PWSTR path = nullptr;
    QString found;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
        found = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return found;
}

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
