/*
 * Does nothing, so callers need no platform check of their own.
 */
#include "Foreground.h"

void letRunningCopyComeToFront() {}
