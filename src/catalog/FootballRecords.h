#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One football match of the match grid.
struct MatchRecord {
    std::optional<qint64> id; // its sources are asked for by this id
    QString team1;
    QString team2;
    QString team1Logo;
    QString team2Logo;
    QString matchTime;     // the kick-off as sent, in the service's zone
    QString leagues;       // the card's league label
    bool featured = false; // "is_featured" 1
};

// One stream of a match, offered in its sources dialog.
struct FootballSource {
    QString name;
    QString quality;
    QString sourceType; // "m3u8", "mp4/mkv" or "youtube"
    QString url;
    QString header; // request headers as JSON object text, "" when none
    bool premium = false;
};

// The matches of a match list answer's "data"."data" (given "data"), in order.
QList<MatchRecord> matchRecordsFrom(const QJsonValue &data);
// The sources of a sources answer's "data"; none when it is not a list.
QList<FootballSource> footballSourcesFrom(const QJsonValue &data);

// A league name as one path segment (uriComponent, RecordFields.h).
QString leaguePathSegment(const QString &leagueName);
