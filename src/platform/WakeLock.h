#pragma once

// Asks the OS to keep the display awake (no screen saver, dimming or sleep) for as long as
// the program runs. Returns at once: the request completes in the background, is never
// released, and a refusal is only logged.
void keepDisplayAwake();
