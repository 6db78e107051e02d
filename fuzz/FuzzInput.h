#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What a fuzz target makes of libFuzzer's bytes.

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The bytes as UTF-8 text, the way the client reads a field of a decoded answer.
inline QString inputText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The values a mapper is handed from one answer: the decoded document, its "data" and that
// one's "data" (a page's list). Undefined values when the bytes are not JSON.
inline QList<QJsonValue> answerParts(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(inputBytes(data, size));
    const QJsonValue whole = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const QJsonValue payload = whole.toObject().value(QLatin1String("data"));
    return {whole, payload, payload.toObject().value(QLatin1String("data"))};
}

// The objects among `values` and in the lists among them: what a one-record mapper is handed.
inline QList<QJsonObject> recordsIn(const QList<QJsonValue> &values)
{
    QList<QJsonObject> records;
    for (const QJsonValue &value : values) {
        if (value.isObject())
            records.append(value.toObject());
        for (const QJsonValue &item : value.toArray())
            if (item.isObject())
                records.append(item.toObject());
    }
    return records;
}
