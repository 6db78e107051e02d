// A match's kick-off text as the match card shows it.
#include "FuzzInput.h"
#include "text/KickOffTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = inputText(data, size);
    formatKickOffTime(text, false);
    formatKickOffTime(text, true);
    return 0;
}
