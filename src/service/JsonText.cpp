/*
 * Turns JSON values into stored texts, request bodies and words for log lines, and reads a
 * service's list up to a limit. compactValue spells the values for both jsonTextForm and
 * toJsonBytes, so a number reads the same in a stored text and in a body.
 */
#include "JsonText.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Serialises one value exactly as QJsonDocument would inside an array: shortest
// round-trip numbers, escaped strings.
QByteArray compactValue(const QJsonValue &value)
{
    // A QJsonDocument holds an array or an object, not a bare value, so the value goes in alone
    // and the brackets are cut off again: "[1.5]" becomes "1.5".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

QString jsonTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    // Returned as it is, since compactValue would add quotes and escapes.
    case QJsonValue::String: return value.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QStringLiteral("null");
    default: return QString::fromUtf8(compactValue(value));
    }
}

QByteArray toJsonBytes(const OrderedJsonObject &object)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < object.size(); ++i) {
        if (i > 0)
            out += ',';
        // Keys need the same escaping as values. A key given twice is written twice.
        out += compactValue(object[i].first);
        out += ':';
        out += compactValue(object[i].second);
    }
    out += '}';
    return out;
}

QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("text");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("missing");
}

QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QList<QJsonValue> listValues(const QJsonValue &list, qsizetype limit)
{
    // Any other type gives an empty array here, hence no values and no log line.
    const QJsonArray array = list.toArray();
    const qsizetype taken = std::min(array.size(), limit);
    if (taken < array.size())
        qInfo().noquote() << QStringLiteral("The service sent a list of %1 entries; the first %2 are read")
                                 .arg(array.size())
                                 .arg(taken);
    QList<QJsonValue> values;
    values.reserve(taken);
    for (qsizetype i = 0; i < taken; ++i)
        values.append(array.at(i));
    return values;
}
