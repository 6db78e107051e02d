#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The most values taken from one list of a service answer: a catalogue page, an unpaged
// search, a season's episodes, any other list. The largest real lists (a search over a
// whole catalogue, a long-running season) stay under 1 MB, a few thousand records; 10,000
// movie records build in about 16 ms into 5 MB. A broken answer of the largest size read
// holds 11 million "{}": parsed on a worker in 0.2 s, they took 3.6 s on the UI thread and
// 1.9 GB as records, before any grid row.
inline constexpr qsizetype kMaxListValues = 10'000;

// The values of a list in order, at most `limit`: the rest is dropped, with one log line.
// Empty when `list` is not a list.
QList<QJsonValue> listValues(const QJsonValue &list, qsizetype limit = kMaxListValues);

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
