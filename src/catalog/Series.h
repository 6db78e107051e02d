#pragma once

#include "RecordFields.h"
#include "SerieRecords.h"

#include <QCoroTask>
#include <QStringList>

class ApiClient;
class SecureStore;

// How a catalogue, genre, search or genre-list request ended. The catalogue screen keeps
// everything as it was on a refusal (any 2xx but exactly 200 with "status" "success"), but
// clears its loading flags when the request failed (no answer, a status outside 2xx, a body
// that is not JSON or not shaped as expected), so the two are kept apart.
enum class SeriesOutcome { Listed, Refused, Failed };

struct SeriesPages {
    int current = 1; // 1 when the answer has none
    int last = 1;
    bool operator==(const SeriesPages &) const = default;
};

// The page numbers of a paged answer's "data": each a whole number that an int holds and
// above 0, else 1.
SeriesPages seriesPagesFrom(const QJsonObject &page);

struct SeriesList {
    SeriesOutcome outcome = SeriesOutcome::Failed;
    QList<SerieSummary> items;
    std::optional<SeriesPages> pages; // catalogue and genre pages only; a search has none
};

struct GenreList {
    SeriesOutcome outcome = SeriesOutcome::Failed;
    QList<NamedEntry> genres; // the service's genres, ids as text, in the order received
};

// The series operations of the catalogue and details screens. Calls without time-outs;
// nothing fails towards the caller: each failure is logged once and gives an empty result.
class Series
{
public:
    Series(ApiClient &api, SecureStore &store);

    QCoro::Task<SeriesList> fetchSeries(int page = 1);
    // The genre is addressed by its name, percent-encoded as one path segment.
    QCoro::Task<SeriesList> fetchSeriesByGenre(QString genreName, int page = 1);
    QCoro::Task<SeriesList> fetchSeriesBySearch(QString query);
    QCoro::Task<GenreList> fetchGenres();

    // Nothing when the service has no such series, refused, or the request failed: the
    // details screen then keeps its placeholder.
    QCoro::Task<std::optional<SerieDetails>> serieInfo(qint64 serieId);
    // Empty on any refusal or failure.
    QCoro::Task<QList<SeasonRecord>> getSeason(qint64 serieId);
    QCoro::Task<QList<EpisodeRecord>> getEpisode(qint64 seasonId);
    QCoro::Task<QList<EpisodeSource>> getEpisodeSource(qint64 episodeId);
    // The episode keys of the signed-in account's watch history (see WatchedEpisodes.h),
    // asked for with the stored e-mail; empty on any refusal or failure.
    QCoro::Task<QStringList> getWatchedEpisode();

private:
    QCoro::Task<SeriesList> fetchPage(QString path, QString failureLine);

    ApiClient &m_api;
    SecureStore &m_store;
};
