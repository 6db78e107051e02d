/*
 * Turns the JSON of channel and source answers into plain records, one for each object handed over
 * by the RecordFields helpers, which also read most of the fields.
 */
#include "ChannelRecords.h"

#include "RecordFields.h"

QList<ChannelRecord> channelRecordsFrom(const QJsonValue &data)
{
    QList<ChannelRecord> channels;
    for (const QJsonObject &record : pageObjectsIn(data))
        channels.append({idField(record, "id"), textField(record, "channel_name"), textField(record, "channel_logo"),
                         flagField(record, "isPremium"), record.value(QLatin1String("category_id")),
                         record.value(QLatin1String("sources"))});
    return channels;
}

QList<ChannelSource> channelSourcesFrom(const QJsonValue &data)
{
    QList<ChannelSource> sources;
    // The values are matched to ChannelSource's fields by position alone: swapping two of the four
    // strings would still compile.
    for (const QJsonObject &record : objectsIn(data))
        sources.append({textField(record, "name"), textField(record, "type"), textField(record, "url"),
                        textField(record, "header"), flagField(record, "isPremium")});
    return sources;
}
