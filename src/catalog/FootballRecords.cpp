/*
 * Turns the service's football JSON into plain records in the order received: matches from the
 * list nested inside a page object, stream sources from a plain list. An absent key does not drop
 * the row; it leaves an empty text, an unset id or a false flag.
 */
#include "FootballRecords.h"

#include "RecordFields.h"

QList<MatchRecord> matchRecordsFrom(const QJsonValue &data)
{
    QList<MatchRecord> matches;
    // The braces fill MatchRecord by position, so their order must follow the struct's.
    for (const QJsonObject &record : pageObjectsIn(data))
        matches.append({idField(record, "id"), textField(record, "team1"), textField(record, "team2"),
                        textField(record, "team1_logo"), textField(record, "team2_logo"),
                        textField(record, "match_time"), textField(record, "leagues"),
                        flagField(record, "is_featured")});
    return matches;
}

QList<FootballSource> footballSourcesFrom(const QJsonValue &data)
{
    QList<FootballSource> sources;
    for (const QJsonObject &record : objectsIn(data))
        sources.append({textField(record, "name"), textField(record, "quality"), textField(record, "source_type"),
                        textField(record, "url"), textField(record, "header"), flagField(record, "is_premium")});
    return sources;
}

QString leaguePathSegment(const QString &leagueName) { return uriComponent(leagueName); }
