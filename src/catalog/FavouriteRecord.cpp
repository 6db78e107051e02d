#include "FavouriteRecord.h"

#include "RecordFields.h"
#include "service/JsonText.h"

FavouriteRecord FavouriteRecord::fromJson(const QJsonObject &object)
{
    FavouriteRecord record;
    const std::optional<qint64> id = wholeJsonNumber(object.value(QLatin1String("id")));
    // Zero and negative ids become 0 like a missing one: -5 gives 0, while 12 stays 12.
    record.id = id && *id > 0 ? *id : 0;
    record.contentId = wholeJsonNumber(object.value(QLatin1String("content_id")));
    record.contentType = object.value(QLatin1String("content_type")).toString();
    record.userEmail = object.value(QLatin1String("user_email")).toString();
    record.contentName = object.value(QLatin1String("content_name")).toString();
    record.contentPoster = object.value(QLatin1String("content_poster")).toString();
    const QJsonValue rating = object.value(QLatin1String("rating"));
    // Both "7.5" and 7.5 give 7.5; text that is no number, or a missing rating, gives 0.
    record.rating = rating.isString() ? rating.toString().toDouble() : rating.toDouble();
    const QJsonValue year = object.value(QLatin1String("year"));
    record.year = (year.isNull() || year.isUndefined()) ? QString() : jsonTextForm(year);
    return record;
}

bool FavouriteRecord::matches(qint64 id, const QString &type, const QString &email) const
{
    // Text is compared exactly, case included, and an entry without a content id matches nothing.
    return contentId && *contentId == id && contentType == type && userEmail == email;
}

QList<FavouriteRecord> favouriteRecordsFrom(const QJsonValue &data)
{
    QList<FavouriteRecord> records;
    for (const QJsonObject &record : pageObjectsIn(data))
        records.append(FavouriteRecord::fromJson(record));
    return records;
}
