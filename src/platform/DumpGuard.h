#pragma once

// Keeps what the program holds (the store's key, the password, the session token) out of
// what a crash leaves behind, unless a developer asks for it with the environment variable
// KOLMIRA_ALLOW_CORE_DUMPS=1. On Linux no core file (the soft core size limit goes to 0;
// the hard one stays, so that programs started from here may raise theirs) and the process
// is not dumpable, which also keeps the user's other processes from reading its memory
// (ptrace, /proc/PID/mem); on Windows, Windows Error Reporting leaves the heap out of its
// dumps. The crash log is written all the same. Called first thing in main(); returns
// false when the variable turned it off.
bool guardAgainstDumps();

// The variable's name, for the log line that says it is set.
inline constexpr char allowCoreDumpsVariable[] = "KOLMIRA_ALLOW_CORE_DUMPS";
