// The favourites list and the favourite movies' cards, from one answer.
#include "FuzzInput.h"
#include "catalog/FavouriteRecord.h"
#include "catalog/MovieRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QJsonValue> parts = answerParts(data, size);
    for (const QJsonValue &part : parts) {
        favouriteRecordsFrom(part);
        movieFavouriteCardsFrom(part);
    }
    for (const QJsonObject &record : recordsIn(parts))
        FavouriteRecord::fromJson(record).matches(1, QStringLiteral("movie"), QStringLiteral("premium@kolmira.test"));
    return 0;
}
