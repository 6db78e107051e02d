// Every series mapper (pages, details, seasons, episodes, episode sources) fed the same answer.
#include "FuzzInput.h"
#include "catalog/RecordFields.h"
#include "catalog/SerieRecords.h"
#include "catalog/Series.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QJsonValue> parts = answerParts(data, size);
    for (const QJsonValue &part : parts) {
        // A part that is a list and a part that is an object reach different mappers in full:
        // toObject() yields an empty object for a list, so seriesPagesFrom() then runs on empty
        // input.
        serieSummariesFrom(objectsIn(part));
        seriesPagesFrom(part.toObject());
        seasonRecordsFrom(part);
        episodesNewestFirst(episodeRecordsFrom(part));
        episodeSourcesFrom(part);
    }
    for (const QJsonObject &record : recordsIn(parts)) {
        const SerieDetails details = SerieDetails::fromJson(record);
        details.hasTrailer();
        // Results are dropped here; a run passes when no mapper or getter crashes.
        details.ratingNumber();
    }
    return 0;
}
