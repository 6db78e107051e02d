/*
 * Passes the foreground right to any process, so no process id is needed.
 */
#include "Foreground.h"

#include <windows.h>

void letRunningCopyComeToFront() { AllowSetForegroundWindow(ASFW_ANY); }
