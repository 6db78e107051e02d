// The account's watch history, from one answer, merged with itself.
#include "FuzzInput.h"
#include "catalog/WatchedEpisodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QJsonValue &part : answerParts(data, size)) {
        const QStringList keys = watchedKeysFrom(part);
        mergedWatched(keys, keys);
    }
    return 0;
}
