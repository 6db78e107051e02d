#include "Folders.h"

#include <QDir>

// All under %APPDATA%\kolmira, so they roam with the user's profile.
static QString appDataRoot() { return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")); }

QStringList settingsDirs() { return {QDir(appDataRoot()).filePath("kolmira")}; }

QString userDataDir() { return QDir(appDataRoot()).filePath("kolmira"); }

QString userLogDir() { return userDataDir(); }
