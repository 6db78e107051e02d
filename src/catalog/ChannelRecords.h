#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One live TV channel of the grid.
struct ChannelRecord {
    std::optional<qint64> id; // its sources are asked for by this id
    QString channelName;
    QString channelLogo;   // an image address, "" when none
    bool premium = false;  // "isPremium" 1
    QJsonValue categoryId; // carried along as sent
    QJsonValue sources;
};

// One stream of a channel, offered in its sources dialog.
struct ChannelSource {
    QString name;
    QString type;   // "m3u8", "mp4/mkv" or "youtube"
    QString url;    // the stream address, or the video id for "youtube"
    QString header; // request headers as JSON object text, "" when none
    bool premium = false;
};

// The channels of a channel list answer's "data"."data" (given "data"), in order.
QList<ChannelRecord> channelRecordsFrom(const QJsonValue &data);
// The sources of a sources answer's "data"; an absent or non-list "data" gives none.
QList<ChannelSource> channelSourcesFrom(const QJsonValue &data);
