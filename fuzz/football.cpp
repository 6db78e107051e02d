// The match list, a match's sources and the league column, from one answer.
#include "FuzzInput.h"
#include "catalog/FootballRecords.h"
#include "catalog/RecordFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size)) {
        matchRecordsFrom(part);
        footballSourcesFrom(part);
        namedEntriesFrom(part);
    }
    return 0;
}
