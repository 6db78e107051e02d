#include "FavouriteRecord.h"

#include "service/JsonText.h"

#include <QJsonArray>

#include <cmath>

namespace {
std::optional<qint64> integralNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number)
        return std::nullopt;
    return static_cast<qint64>(number);
}
} // namespace

FavouriteRecord FavouriteRecord::fromJson(const QJsonObject &object)
{
    FavouriteRecord record;
    record.id = integralNumber(object.value(QLatin1String("id"))).value_or(0);
    record.contentId = integralNumber(object.value(QLatin1String("content_id")));
    record.contentType = object.value(QLatin1String("content_type")).toString();
    record.userEmail = object.value(QLatin1String("user_email")).toString();
    record.contentName = object.value(QLatin1String("content_name")).toString();
    record.contentPoster = object.value(QLatin1String("content_poster")).toString();
    const QJsonValue rating = object.value(QLatin1String("rating"));
    record.rating = rating.isString() ? rating.toString().toDouble() : rating.toDouble();
    const QJsonValue year = object.value(QLatin1String("year"));
    record.year = (year.isNull() || year.isUndefined()) ? QString() : jsonTextForm(year);
    return record;
}

bool FavouriteRecord::matches(qint64 id, const QString &type, const QString &email) const
{
    return contentId && *contentId == id && contentType == type && userEmail == email;
}

QList<FavouriteRecord> favouriteRecordsFrom(const QJsonValue &data)
{
    QList<FavouriteRecord> records;
    const QJsonArray list = data.toObject().value(QLatin1String("data")).toArray();
    for (const QJsonValue &item : list)
        if (item.isObject())
            records.append(FavouriteRecord::fromJson(item.toObject()));
    return records;
}
