#pragma once

#include <QString>
#include <QStringList>

// Folders of the program, one implementation per OS.
// The folders kolmira.ini is looked up in after the executable's own folder, in this order:
// the user's own first, then the installation-wide ones.
QStringList settingsDirs();
// The folder the stores live in.
QString userDataDir();
// The folder the log files are written to.
QString userLogDir();
