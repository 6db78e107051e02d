// An account's expiry date as the profile page shows it.
#include "FuzzInput.h"
#include "text/ExpiryDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    formatExpireDate(inputText(data, size));
    return 0;
}
