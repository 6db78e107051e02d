/*
 * Keeps the list of locally played episodes in Preferences and combines it with the keys read from
 * the service's history. Both sides hold keys as text, which lets the merge match them by string
 * comparison.
 */
#include "WatchedEpisodes.h"

#include "service/JsonText.h"
#include "store/Preferences.h"

#include <QJsonObject>

namespace {
// Lists already on disk are found by this name, so changing it would lose them.
const QString localKey = QStringLiteral("urlList");
} // namespace

QString episodeKey(qint64 episodeId) { return QString::number(episodeId); }

QStringList watchedKeysFrom(const QJsonValue &history)
{
    QStringList keys;
    for (const QJsonValue &element : listValues(history)) {
        const QJsonObject record = element.toObject();
        if (element.isObject() && record.contains(QLatin1String("episode_id")))
            keys.append(jsonTextForm(record.value(QLatin1String("episode_id"))));
    }
    return keys;
}

QStringList mergedWatched(const QStringList &serviceKeys, const QStringList &localKeys)
{
    QStringList merged = serviceKeys + localKeys;
    // The first occurrence stays: 57, 58 from the service and 58, 60 from here give 57, 58, 60.
    merged.removeDuplicates();
    return merged;
}

QStringList localWatched(const Preferences &preferences)
{
    return preferences.textList(localKey).value_or(QStringList());
}

QStringList recordWatchedEpisode(Preferences &preferences, const QString &episodeKey)
{
    QStringList list = localWatched(preferences);
    if (list.contains(episodeKey))
        return list;
    list.append(episodeKey);
    preferences.setTextList(localKey, list);
    return list;
}
