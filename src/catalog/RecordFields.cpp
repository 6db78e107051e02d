#include "RecordFields.h"

#include "service/JsonText.h"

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

std::optional<qint64> wholeNumberField(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return static_cast<qint64>(number);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

bool flagField(const QJsonObject &record, const char *key)
{
    return wholeNumberField(record, key) == 1;
}

QString webAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return address.trimmed();
}

QString uriComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

QList<QJsonObject> objectsIn(const QJsonValue &list)
{
    QList<QJsonObject> records;
    for (const QJsonValue &item : list.toArray())
        if (item.isObject())
            records.append(item.toObject());
    return records;
}

QList<QJsonObject> pageObjectsIn(const QJsonValue &data)
{
    return objectsIn(data.toObject().value(QLatin1String("data")));
}

QList<NamedEntry> namedEntriesFrom(const QJsonValue &list)
{
    QList<NamedEntry> entries;
    for (const QJsonObject &record : objectsIn(list))
        entries.append({textField(record, "id"), textField(record, "name")});
    return entries;
}
