#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

// Folders of the program, one implementation per OS.
// The folders kolmira.ini is looked up in after the executable's own folder, in this order:
// the user's own first, then the installation-wide ones.
QStringList settingsDirs();
// Where the settings live that only an administrator may write, in the order they are looked
// up, each with the format it is read in: on Linux kolmira/kolmira.ini in each folder of
// $XDG_CONFIG_DIRS (/etc/xdg by default), the user's own config folder left out; on Windows
// kolmira.ini in the installation folder (next to the executable), then the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\Kolmira.
struct SettingsSource {
    QString path;
    QSettings::Format format;
};
QList<SettingsSource> installationWideSettings();
// The folder the stores live in.
QString userDataDir();
// The folder the log files are written to.
QString userLogDir();
// The folder the disk caches live in.
QString userCacheDir();

// Keeps what the program writes to its user alone, called first thing at start: every folder
// it makes from then on is 0700 and every file 0600, whichever way it is written (the
// process's file mode mask), and the program's folders as an earlier start left them, with
// the entries they hold directly, lose every access of other users.
void keepFilesPrivate();
