#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>

class Preferences;

// Which episodes carry the watched mark: those in the account's history at the service and
// those played on this machine ("urlList" in the Preferences store). Both lists hold episode
// keys; they are only combined for display, never sent anywhere.

// An episode's key: its id in decimal, no sign, padding or leading zeros.
QString episodeKey(qint64 episodeId);

// The keys of a history answer's "data": each object holding "episode_id" gives that value
// as text (57 and "57" alike); other elements are skipped, and a non-list gives none.
QStringList watchedKeysFrom(const QJsonValue &history);

// Every key of either list once, the service's first, in the order met.
QStringList mergedWatched(const QStringList &serviceKeys, const QStringList &localKeys);

// The episodes played on this machine, in the order first played; none when never written.
QStringList localWatched(const Preferences &preferences);

// Records a play on this machine: appends the key unless the list holds it already and
// writes the list to disk before returning. Gives the list as it now stands.
QStringList recordWatchedEpisode(Preferences &preferences, const QString &episodeKey);
