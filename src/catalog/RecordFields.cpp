/*
 * Reads fields and lists out of loosely typed JSON records and builds the path pieces for requests
 * about them. The number readers are layered: idField and flagField go through wholeNumberField,
 * which parses text itself and hands every other type to wholeJsonNumber. The list readers all
 * rest on listValues and keep objects only. Nothing is shared between calls, and unusable input
 * comes back as an empty or false result.
 */
#include "RecordFields.h"

#include "service/JsonText.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrl>

#include <cmath>

QString textField(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return {};
    return jsonTextForm(value);
}

std::optional<qint64> wholeJsonNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Checked before the cast: converting a double out of qint64's range is undefined.
    if (std::trunc(number) == number && std::abs(number) < 9.0e15)
        return static_cast<qint64>(number);
    return std::nullopt;
}

std::optional<qint64> wholeNumberField(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    if (value.isString()) {
        bool ok = false;
        // Text never passes through a double, so the 9e15 limit does not apply here; "57.0", ""
        // and values beyond qint64 clear ok.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    return wholeJsonNumber(value);
}

std::optional<qint64> idField(const QJsonObject &record, const char *key)
{
    const std::optional<qint64> id = wholeNumberField(record, key);
    return id && *id > 0 ? id : std::nullopt;
}

std::optional<QString> recordPath(const QString &prefix, qint64 id)
{
    if (id < 1) {
        qInfo().noquote() << QStringLiteral("No request for id %1 (%2)").arg(id).arg(prefix);
        return std::nullopt;
    }
    return prefix + QString::number(id);
}

// An empty optional never equals 1, so a missing field, a fraction or a JSON true reads as not
// set.
bool flagField(const QJsonObject &record, const char *key) { return wholeNumberField(record, key) == 1; }

QString webAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host test turns away texts such as "http:clip.mp4", which have a scheme but name no
    // server.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return address.trimmed();
}

QString uriComponent(const QString &text)
{
    // "Ligue 1/A" becomes "Ligue%201%2FA": the slash is encoded too, so a name cannot split into
    // two segments.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

std::optional<QString> pathSegment(const QString &id)
{
    if (id == QLatin1String(".") || id == QLatin1String(".."))
        return std::nullopt;
    return uriComponent(id);
}

QList<QJsonObject> objectsIn(const QJsonValue &list)
{
    QList<QJsonObject> records;
    for (const QJsonValue &item : listValues(list))
        if (item.isObject())
            records.append(item.toObject());
    return records;
}

QList<QJsonObject> pageObjectsIn(const QJsonValue &data)
{
    // A non-object turns into an empty object here, whose missing "data" gives an empty list.
    return objectsIn(data.toObject().value(QLatin1String("data")));
}

QList<NamedEntry> namedEntriesFrom(const QJsonValue &list, qsizetype limit)
{
    QList<NamedEntry> entries;
    for (const QJsonValue &value : listValues(list, limit))
        if (value.isObject())
            entries.append({textField(value.toObject(), "id"), textField(value.toObject(), "name")});
    return entries;
}

QList<NamedEntry> genresFrom(const QJsonValue &list) { return namedEntriesFrom(list, kMaxGenres); }
