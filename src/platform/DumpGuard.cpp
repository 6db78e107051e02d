#include "DumpGuard.h"

#include <QString>

void applyDumpGuard(); // one implementation per OS

bool guardAgainstDumps()
{
    if (qEnvironmentVariable(allowCoreDumpsVariable) == QLatin1String("1"))
        return false;
    applyDumpGuard();
    return true;
}
