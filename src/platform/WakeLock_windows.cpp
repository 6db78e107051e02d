#include "WakeLock.h"

#include <QDebug>

#include <windows.h>

void keepDisplayAwake()
{
    // ES_CONTINUOUS keeps the state for this thread (the main thread: the program's life) until
    // it is changed; nothing here waits.
    if (!SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED))
        qWarning("kolmira: the display may sleep: Windows refused to keep it awake");
}
