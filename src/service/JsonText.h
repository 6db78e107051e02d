#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The plain text form of a JSON value as the stores keep it: the number 1 gives "1",
// true gives "true", a string gives itself, null or a missing value gives "null".
QString jsonTextForm(const QJsonValue &value);

// A stored text as a JSON string, or null when there is none.
QJsonValue textOrNull(const std::optional<QString> &value);

// How a value's type reads in a log line ("a number", "null", "missing" ...).
QString jsonTypeName(const QJsonValue &value);

// A JSON object body whose keys go out in the order given. QJsonObject sorts its keys,
// and some service calls document their body's key order.
using OrderedJsonObject = QList<QPair<QString, QJsonValue>>;
QByteArray toJsonBytes(const OrderedJsonObject &object);
