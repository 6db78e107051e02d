#include "Folders.h"

#include <QDir>
#include <QStandardPaths>

// $XDG_CONFIG_HOME/kolmira and $XDG_DATA_HOME/kolmira (~/.config and ~/.local/share by default).
QString userConfigDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("kolmira");
}

QString userDataDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("kolmira");
}
