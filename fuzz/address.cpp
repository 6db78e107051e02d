// The address filter: what it lets through is an http or https address.
#include "FuzzInput.h"
#include "catalog/RecordFields.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString passed = webAddress(inputText(data, size)).toLower();
    if (!passed.isEmpty() && !passed.startsWith(QLatin1String("http://"))
        && !passed.startsWith(QLatin1String("https://")))
        std::abort();
    return 0;
}
