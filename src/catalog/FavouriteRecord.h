#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One favourite as the service lists it.
struct FavouriteRecord {
    qint64 id = 0;                   // the entry's own id, needed to delete it; 0 when unusable
    std::optional<qint64> contentId; // only when sent as a JSON number: text never matches
    QString contentType;             // "movie" or "serie"
    QString userEmail;
    QString contentName;
    QString contentPoster;
    double rating = 0;
    QString year; // text or number in the answer; kept as text

    static FavouriteRecord fromJson(const QJsonObject &object);
    // The same content of the same type, owned by the given account.
    bool matches(qint64 contentId, const QString &contentType, const QString &email) const;
};

// The records of a list answer's "data"."data", in the order received.
QList<FavouriteRecord> favouriteRecordsFrom(const QJsonValue &data);
