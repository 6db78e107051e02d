// The highlights list, from one answer.
#include "FuzzInput.h"
#include "catalog/HighlightRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size))
        highlightRecordsFrom(part);
    return 0;
}
