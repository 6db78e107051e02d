#pragma once

#include "service/JsonText.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Reading the loosely typed records of the service's lists. The service is not strict
// about types, so a field that should be text may come as a number and the other way
// round; these readers settle each case once, and check every number's range before it
// becomes an integer.

// A text field: text as sent, a number or boolean in its JSON text form, "" when absent or null.
QString textField(const QJsonObject &record, const char *key);

// A whole number sent as a JSON number, small enough for a double to hold it exactly
// (below 9e15 either way); nothing otherwise: a fraction, 1e300, text or any other type.
std::optional<qint64> wholeJsonNumber(const QJsonValue &value);

// A whole number sent as a number or as decimal text; nothing otherwise.
std::optional<qint64> wholeNumberField(const QJsonObject &record, const char *key);

// A record's id: a whole number above 0, sent as a number or as decimal text; nothing
// otherwise. Only such an id names a record the service can be asked about.
std::optional<qint64> idField(const QJsonObject &record, const char *key);

// The path of a request about one record: `prefix` followed by its id. Nothing for an id
// below 1, which no record has: no request goes out for it.
std::optional<QString> recordPath(const QString &prefix, qint64 id);

// A 0/1 flag: only the whole number 1 (or the text "1") counts as set.
bool flagField(const QJsonObject &record, const char *key);

// An address the client may fetch or play: http and https only, "" for anything else.
QString webAddress(const QString &address);

// A name as one path segment, the way a browser's encodeURIComponent writes it: everything
// but letters, digits and - _ . ! ~ * ' ( ) is percent-encoded as UTF-8 (a blank is %20).
QString uriComponent(const QString &text);
// An id from the service as one path segment: its uriComponent, or nothing for "." and "..",
// which the network layer would read as steps within the path whatever their encoding.
std::optional<QString> pathSegment(const QString &id);

// The objects among a JSON list's values (at most kMaxListValues, see listValues), in
// order; empty when `list` is not a list.
QList<QJsonObject> objectsIn(const QJsonValue &list);
// The objects of a paged answer's "data"."data" (given "data").
QList<QJsonObject> pageObjectsIn(const QJsonValue &data);

// One row of a filter column (channel categories, football leagues): the id as text.
struct NamedEntry {
    QString id;
    QString name;
    bool operator==(const NamedEntry &) const = default;
};
// The objects among a list's first `limit` values, with "id" turned into text, in the
// order received.
QList<NamedEntry> namedEntriesFrom(const QJsonValue &list, qsizetype limit = kMaxListValues);
// A catalogue's genres: its genre menu builds every row at once, which a list of many
// thousands (a broken answer; real catalogues have a few dozen) would freeze for seconds
// and hold in memory, so only the first kMaxGenres are kept.
inline constexpr qsizetype kMaxGenres = 200;
QList<NamedEntry> genresFrom(const QJsonValue &list);
