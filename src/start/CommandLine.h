#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: --help, --version, --hash-pin and --config FILE.

// --help, --version and --hash-pin, answered on stdout before the toolkit starts: scripts ask
// them where there is no display, and the answer touches neither the running copy nor the
// settings. Returns the exit code when the command line asked for one of them.
std::optional<int> answerInformationRequest(int &argc, char **argv);

// The settings file given with --config, as an absolute path, or an empty string when
// kolmira.ini is to be looked up. On a mistake in the arguments (the toolkit's own options
// already taken out) returns nothing and sets *problem.
std::optional<QString> settingsFileArgument(const QStringList &arguments, QString *problem);
