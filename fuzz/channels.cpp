// The channel list, its sources and the category column, from one answer.
#include "FuzzInput.h"
#include "catalog/ChannelRecords.h"
#include "catalog/RecordFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size)) {
        channelRecordsFrom(part);
        channelSourcesFrom(part);
        namedEntriesFrom(part);
    }
    return 0;
}
