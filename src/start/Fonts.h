#pragma once

// Registers the bundled Myanmar font under the family "CustomFont", and "Custom Font" as
// another name for it. Returns false (after a log line) when the font cannot be loaded;
// text then falls back to the default font.
bool loadFont();
