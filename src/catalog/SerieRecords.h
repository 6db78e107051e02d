#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One tile of the series grid, as a catalogue, genre or search answer lists the series.
struct SerieSummary {
    std::optional<qint64> id;      // the details screen needs it; nothing when not a whole number above 0
    QString name;                  // "title"; "" when missing
    QString poster;                // an http(s) address, or "" (missing, null, "null", anything else)
    QString year;                  // any type as text; "" when missing
    QString genre;                 // trimmed text; "" when missing, blank or "null": no genre line
    std::optional<QString> rating; // any type as text; nothing when missing: no rating badge

    static SerieSummary fromJson(const QJsonObject &record);
    bool operator==(const SerieSummary &) const = default;
};

// The details screen's series record, with the screen's stand-in text for each missing key.
struct SerieDetails {
    QString title;       // "" when missing
    QString year;        // "N/A"; only handed to the favourites service
    QString poster;      // ""
    QString description; // "N/A"
    QString cast;        // "N/A"
    QString genre;       // "N/A"
    QString releaseDate; // "N/A"
    QString rating;      // any type as text; "null" when missing
    QString cover;       // ""
    QString trailer;     // a YouTube video id; "N/A" when missing

    // The Trailer button is offered unless the trailer is "" or "N/A".
    bool hasTrailer() const;
    // The rating as a decimal number: the favourite toggle does nothing without one.
    std::optional<double> ratingNumber() const;

    static SerieDetails fromJson(const QJsonObject &record);
    bool operator==(const SerieDetails &) const = default;
};

struct SeasonRecord {
    qint64 id = 0;
    QString seasonName;
    bool operator==(const SeasonRecord &) const = default;
};

struct EpisodeRecord {
    qint64 id = 0;
    QString title;
    QString key() const; // its key in the watched lists
    bool operator==(const EpisodeRecord &) const = default;
};

// One way to play an episode, offered in its source dialog.
struct EpisodeSource {
    QString name;         // "source_name"; "" when missing
    QString quality;      // "source_quality"; "" when missing
    bool premium = false; // "isPremium" 1, or "is_premium" 1 when "isPremium" is missing
    QString type;         // "m3u8", "mp4/mkv" or "youtube": what the content gate opens
    QString url;          // the stream address, or the video id for "youtube"

    // Both a type and an address: what the content gate needs to open anything.
    bool playable() const { return !type.isEmpty() && !url.isEmpty(); }
    bool operator==(const EpisodeSource &) const = default;
};

QList<SerieSummary> serieSummariesFrom(const QList<QJsonObject> &records);
// Seasons and episodes without a usable id (idField) cannot be asked about, so they are left out.
QList<SeasonRecord> seasonRecordsFrom(const QJsonValue &list);
QList<EpisodeRecord> episodeRecordsFrom(const QJsonValue &list);
QList<EpisodeSource> episodeSourcesFrom(const QJsonValue &list);

// The episodes list shows the last episode of the answer first.
QList<EpisodeRecord> episodesNewestFirst(QList<EpisodeRecord> episodes);
