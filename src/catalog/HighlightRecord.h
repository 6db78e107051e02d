#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

// One finished match of the highlights grid, with the video to play.
struct HighlightRecord {
    QString team1;
    QString team2;
    QString team1Logo;
    QString team2Logo;
    QString team1Score; // texts; a number sent instead is shown as its text
    QString team2Score;
    QString leagues;
    QString sourceType; // "m3u8", "mp4/mkv" or "youtube"
    QString sourceUrl;
    QString header; // request headers as JSON object text, "" when none
};

// The highlights of a list answer's "data"."data" (given "data"), in order.
QList<HighlightRecord> highlightRecordsFrom(const QJsonValue &data);
