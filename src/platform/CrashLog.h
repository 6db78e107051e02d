#pragma once

#include <QString>

// The last words of a program that dies of a fatal error: a fatal signal on Linux (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT), an unhandled structured exception or abort() on Windows.
// The dying thread first calls `beforeReport` (which may wait a moment, but must neither
// allocate nor lock), then appends to the file at `path` (with no path: writes to the console's
// error stream) a time-stamped line naming the cause, followed by its stack, one frame a line;
// the program then dies as it would have.
// Install it once, early; a later call changes the file and the function.
void installCrashLog(const QString &path, void (*beforeReport)());
