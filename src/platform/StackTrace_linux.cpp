/*
 * Captures up to 48 return addresses and has glibc turn them into text, one line each.
 */
#include "StackTrace.h"

#include <QStringList>

#include <execinfo.h>

#include <cstdlib>

QString currentStackTrace()
{
    void *frames[48];
    const int count = backtrace(frames, 48);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return QStringLiteral("(no stack)");
    QStringList lines;
    for (int i = 1; i < count; ++i) // frame 0 is this function
        lines << QString::fromLocal8Bit(symbols[i]);
    // The array and its strings are one block, freed once.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
}
