// Every movie mapper (tiles, pages, genres, details, sources) fed the same answer.
#include "FuzzInput.h"
#include "catalog/MovieRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QJsonValue> parts = answerParts(data, size);
    QString error;
    for (const QJsonValue &part : parts) {
        movieSummariesFrom(part);
        moviePageFrom(part, &error);
        movieGenresFrom(part, &error);
        movieSourcesFrom(part);
    }
    for (const QJsonObject &record : recordsIn(parts))
        ratingText(movieDetailsFrom(record).rating);
    return 0;
}
