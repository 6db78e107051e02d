#pragma once

#include <QString>

// Per-user folders of the program, one implementation per OS.
// The folder kolmira.ini is looked up in after the executable's own folder.
QString userConfigDir();
// The folder the stores live in.
QString userDataDir();
