#include "WakeLock.h"

#include <windows.h>

void keepDisplayAwake()
{
    // ES_CONTINUOUS keeps the state until the process ends; nothing here waits.
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
}
