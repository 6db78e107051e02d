/*
 * Turns series, season, episode and source JSON into the records of the series screens. Grid tiles
 * and the details record are read by their own fromJson, with different defaults for absent
 * fields; the list functions apply a reader to each object and keep the order received. Seasons
 * and episodes need a usable id and are dropped without one, while series tiles and sources are
 * kept whatever their fields hold. Ratings stay text until ratingNumber parses them on demand.
 */
#include "SerieRecords.h"

#include "RecordFields.h"
#include "WatchedEpisodes.h"
#include "service/JsonText.h"

#include <algorithm>
#include <cmath>

namespace {
// A key the details screen reads as text: its text form, or `missing` when absent or null.
QString textOr(const QJsonObject &record, const char *key, const QString &missing)
{
    // Empty text counts as present, so a title or year sent as "" does not become `missing`.
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isNull() || value.isUndefined() ? missing : jsonTextForm(value);
}
} // namespace

SerieSummary SerieSummary::fromJson(const QJsonObject &record)
{
    SerieSummary summary;
    summary.id = idField(record, "id");
    summary.name = textField(record, "title");
    summary.poster = webAddress(textField(record, "poster"));
    summary.year = textField(record, "year");
    // Trimmed first so that " null " is caught as well. A JSON null is already "" at this point;
    // the comparison is for the word sent as text, which would otherwise show as a genre.
    summary.genre = textField(record, "genre").trimmed();
    if (summary.genre == QLatin1String("null"))
        summary.genre.clear();
    // Assigned only when a value was sent, so an absent or null rating leaves the member's initial
    // value in place.
    const QJsonValue rating = record.value(QLatin1String("rating"));
    if (!rating.isNull() && !rating.isUndefined())
        summary.rating = jsonTextForm(rating);
    return summary;
}

SerieDetails SerieDetails::fromJson(const QJsonObject &record)
{
    const QString notKnown = QStringLiteral("N/A");
    SerieDetails details;
    // Title, poster and cover fall back to "" and the other textOr fields to "N/A", so code
    // testing for an absent value must look for the right one.
    details.title = textOr(record, "title", {});
    details.year = textOr(record, "year", notKnown);
    details.poster = textOr(record, "poster", {});
    details.description = textOr(record, "description", notKnown);
    details.cast = textOr(record, "cast", notKnown);
    details.genre = textOr(record, "genre", notKnown);
    details.releaseDate = textOr(record, "release_date", notKnown);
    details.rating = jsonTextForm(record.value(QLatin1String("rating"))); // "null" when missing
    details.cover = textOr(record, "cover", {});
    details.trailer = textOr(record, "trailer", notKnown);
    return details;
}

// Both forms count as none: fromJson stores "N/A" for an absent or null trailer, and the service
// may send "".
bool SerieDetails::hasTrailer() const { return !trailer.isEmpty() && trailer != QLatin1String("N/A"); }

std::optional<double> SerieDetails::ratingNumber() const
{
    bool ok = false;
    // "8.5" gives 8.5. The "null" that fromJson stores for an absent rating does not parse, so it
    // gives nothing rather than 0.
    const double number = rating.trimmed().toDouble(&ok);
    // NaN and infinities are numbers to the parser, but JSON has no way to send them on.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString EpisodeRecord::key() const { return episodeKey(id); }

QList<SerieSummary> serieSummariesFrom(const QList<QJsonObject> &records)
{
    QList<SerieSummary> summaries;
    // A record without a usable id still gets its tile, with `id` unset.
    for (const QJsonObject &record : records)
        summaries.append(SerieSummary::fromJson(record));
    return summaries;
}

QList<SeasonRecord> seasonRecordsFrom(const QJsonValue &list)
{
    QList<SeasonRecord> seasons;
    for (const QJsonObject &record : objectsIn(list))
        if (const auto id = idField(record, "id"))
            seasons.append({*id, textField(record, "season_name")});
    return seasons;
}

QList<EpisodeRecord> episodeRecordsFrom(const QJsonValue &list)
{
    QList<EpisodeRecord> episodes;
    for (const QJsonObject &record : objectsIn(list))
        if (const auto id = idField(record, "id"))
            episodes.append({*id, textField(record, "title")});
    return episodes;
}

QList<EpisodeSource> episodeSourcesFrom(const QJsonValue &list)
{
    QList<EpisodeSource> sources;
    for (const QJsonObject &record : objectsIn(list)) {
        // The key may come in either spelling. The choice goes by presence, not value: with
        // "isPremium" null and "is_premium" 1, the first wins and the source is not premium.
        const char *premiumKey = record.contains(QLatin1String("isPremium")) ? "isPremium" : "is_premium";
        sources.append({textField(record, "source_name"), textField(record, "source_quality"),
                        flagField(record, premiumKey), textField(record, "source_type"),
                        textField(record, "source_url")});
    }
    return sources;
}

QList<EpisodeRecord> episodesNewestFirst(QList<EpisodeRecord> episodes)
{
    // Only the order is turned round: 1, 2, 3 becomes 3, 2, 1. No date or id is compared, so the
    // result is newest first only for a list that arrives oldest first, and a second call would
    // undo it. The parameter is a copy, so the caller's list is untouched.
    std::reverse(episodes.begin(), episodes.end());
    return episodes;
}
