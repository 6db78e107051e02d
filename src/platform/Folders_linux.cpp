#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The owner's access kept, everyone else's taken away; on what is this user's only.
void closeToOthers(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 077) != 0)
        ::chmod(name.constData(), status.st_mode & 0700);
}
} // namespace

// $XDG_CONFIG_HOME/kolmira, then each of $XDG_CONFIG_DIRS with kolmira/ appended
// (~/.config/kolmira, then /etc/xdg/kolmira by default), so an administrator can set the
// service once for every user and each user can still choose another.
QStringList settingsDirs()
{
    QStringList dirs;
    for (const QString &base : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        dirs << QDir(base).filePath("kolmira");
    dirs.removeDuplicates();
    return dirs;
}

QList<SettingsSource> installationWideSettings()
{
    const QString own
        = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("kolmira");
    QList<SettingsSource> sources;
    for (const QString &dir : settingsDirs())
        if (dir != own)
            sources.append({QDir(dir).filePath("kolmira.ini"), QSettings::IniFormat});
    return sources;
}

// $XDG_DATA_HOME/kolmira (~/.local/share/kolmira by default).
QString userDataDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("kolmira");
}

// $XDG_STATE_HOME/kolmira (~/.local/state/kolmira by default): what the program leaves behind
// for its user, not data it needs. Qt 6.4 has no standard location for it yet.
QString userLogDir()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) // as the XDG rules say: ignored then
        base = QDir::home().filePath(".local/state");
    return QDir(base).filePath("kolmira");
}

// $XDG_CACHE_HOME/kolmira (~/.cache/kolmira by default).
QString userCacheDir() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

void keepFilesPrivate()
{
    ::umask(077);
    for (const QString &folder : {userDataDir(), userLogDir(), userCacheDir()}) {
        closeToOthers(folder);
        // What an entry links to is not the program's to change.
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            closeToOthers(entry.filePath());
    }
}
