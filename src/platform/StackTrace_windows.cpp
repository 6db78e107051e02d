/*
 * Lists up to 48 raw return addresses in hexadecimal, without module or function names, leaving
 * out this function's own frame.
 */
#include "StackTrace.h"

#include <QStringList>

#include <windows.h>

QString currentStackTrace()
{
    void *frames[48];
    const USHORT count = CaptureStackBackTrace(1, 48, frames, nullptr);
    QStringList lines;
    for (USHORT i = 0; i < count; ++i)
        lines << QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(frames[i]), 0, 16);
    return lines.join(QLatin1Char('\n'));
}
