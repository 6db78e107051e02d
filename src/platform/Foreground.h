#pragma once

// Lets the copy of the program that is already running bring its window to the front when
// this process, just started by the user, asks it to. Windows gives the foreground only to
// the process the user last acted on unless that process passes it on; elsewhere the
// window manager decides and nothing needs to be passed.
void letRunningCopyComeToFront();
