// A live source's header text turned into request headers, each then checked the way the
// player checks it before anything is sent.
#include "FuzzInput.h"
#include "text/RequestHeaders.h"
#include "text/StreamHeaderText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    if (const auto headers = parseStreamHeaders(inputText(data, size), &error))
        for (const auto &[name, value] : *headers)
            headerProblem(name, value);
    return 0;
}
