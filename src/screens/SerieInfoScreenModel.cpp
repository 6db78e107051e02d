/*
 * Drives a series page in steps, each one feeding the next: the record, then its seasons, then the
 * episodes of a chosen season, then the sources of an activated episode. Indexes coming from the
 * page refer to the lists held here and are checked before use. Watched marks merge the account's
 * history with the list in the local preferences, and the merge is redone whenever either is read
 * again. Every coroutine that touches members after a wait first tests a QPointer, as the model
 * may be gone by then.
 */
#include "SerieInfoScreenModel.h"

#include "PlayableSource.h"
#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "catalog/RecordFields.h"
#include "catalog/WatchedEpisodes.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

namespace {
const QString kSerie = QStringLiteral("serie");

AppContext &context() { return App::instance()->context(); }
} // namespace

SerieInfoScreenModel::SerieInfoScreenModel(QObject *parent) : QObject(parent)
{
    // What the screen holds before the record arrives.
    m_details.rating = QStringLiteral("0.0");
    m_details.trailer = QStringLiteral("N/A");
}

QString SerieInfoScreenModel::poster() const { return webAddress(m_details.poster); }

QString SerieInfoScreenModel::cover() const { return webAddress(m_details.cover); }

QVariantList SerieInfoScreenModel::seasons() const
{
    QVariantList rows;
    for (const SeasonRecord &season : m_seasons)
        rows.append(QVariantMap{{QStringLiteral("id"), season.id}, {QStringLiteral("name"), season.seasonName}});
    return rows;
}

QVariantList SerieInfoScreenModel::episodes() const
{
    QVariantList rows;
    for (const EpisodeRecord &episode : m_episodes)
        rows.append(QVariantMap{{QStringLiteral("id"), episode.id},
                                {QStringLiteral("key"), episode.key()},
                                {QStringLiteral("title"), episode.title}});
    return rows;
}

QVariantList SerieInfoScreenModel::sources() const
{
    // Built anew on each read, so "playable" reflects the account's state at that moment.
    QVariantList rows;
    for (const EpisodeSource &source : m_sources)
        rows.append(QVariantMap{
            {QStringLiteral("name"), source.name},
            {QStringLiteral("quality"), source.quality},
            {QStringLiteral("premium"), source.premium},
            {QStringLiteral("playable"), playableForAccount(QStringLiteral("vod"), source.type, source.url)}});
    return rows;
}

void SerieInfoScreenModel::start()
{
    // Local marks need no request, so they are in place before the service answers anything.
    loadLocalWatched();
    fetchSerieInfo();
}

QCoro::Task<> SerieInfoScreenModel::fetchSerieInfo()
{
    QPointer<SerieInfoScreenModel> self(this);
    // Copied so that the record, the favourite mark and the seasons are all requested for the same
    // series, even if the property changes during a wait.
    const qint64 serieId = m_serieId;
    const std::optional<SerieDetails> record = co_await context().series.serieInfo(serieId);
    if (!self)
        co_return;
    const bool favourite = co_await context().favourites.checkFavourite(serieId, kSerie);
    if (!self)
        co_return;
    setFavourite(favourite);
    if (!record)
        co_return; // the placeholder stays
    m_details = *record;
    m_loading = false;
    emit detailsChanged();

    // Asked only after the details have been published, so the page does not wait for the seasons.
    // An empty answer leaves the season list as it was.
    const QList<SeasonRecord> seasons = co_await context().series.getSeason(serieId);
    if (!self || seasons.isEmpty())
        co_return;
    m_seasons = seasons;
    emit seasonsChanged();
}

void SerieInfoScreenModel::setHighlightedSeason(int index)
{
    assignNotified(m_highlightedSeason, index, this, &SerieInfoScreenModel::highlightedSeasonChanged);
}

void SerieInfoScreenModel::focusSeason(int index)
{
    if (index >= 0 && index < m_seasons.size())
        setHighlightedSeason(index);
}

void SerieInfoScreenModel::chooseSeason(int index)
{
    // There is no comparison with the highlight here: focusSeason() has already moved it to this
    // chip, and Enter must still load the episodes.
    if (index >= 0 && index < m_seasons.size())
        selectSeason(m_seasons.at(index).id, index);
}

void SerieInfoScreenModel::clickSeason(int index)
{
    if (index != m_highlightedSeason)
        chooseSeason(index);
}

QCoro::Task<> SerieInfoScreenModel::selectSeason(qint64 seasonId, int index)
{
    QPointer<SerieInfoScreenModel> self(this);
    // Done before the request, so the chip changes at once and not when the episodes arrive.
    setHighlightedSeason(index);
    // Two seasons chosen in quick succession: the episodes shown are the last chosen one's,
    // whichever answer comes last.
    const LatestRequest::Ticket ticket = m_episodeRequests.take();
    const QList<EpisodeRecord> episodes = co_await context().series.getEpisode(seasonId);
    // If season A is chosen and then B, B's take() makes A's ticket stale. A's answer is then
    // dropped here, before it can replace the episodes.
    if (!self || !m_episodeRequests.holds(ticket))
        co_return;
    // The reordered list is the one that episodes() shows and activateEpisode() indexes, so both
    // must keep using it.
    m_episodes = episodesNewestFirst(episodes);
    emit episodesChanged();
    // The history is fetched again for each season loaded. No member is used after this wait, so
    // no further check is needed.
    co_await getWatched();
}

QCoro::Task<> SerieInfoScreenModel::getWatched()
{
    QPointer<SerieInfoScreenModel> self(this);
    const QStringList history = co_await context().series.getWatchedEpisode();
    if (!self)
        co_return;
    // Stored first, because loadLocalWatched() merges whatever is held here.
    m_serviceWatched = history;
    loadLocalWatched();
}

void SerieInfoScreenModel::loadLocalWatched()
{
    // Reads the preferences again and merges them with the last history received. Until
    // getWatched() has answered, that history is empty and only local keys count.
    m_localWatched = localWatched(context().preferences);
    assignNotified(m_watchedKeys, mergedWatched(m_serviceWatched, m_localWatched), this,
                   &SerieInfoScreenModel::watchedChanged);
}

void SerieInfoScreenModel::activateEpisode(int index)
{
    if (index >= 0 && index < m_episodes.size())
        getSource(m_episodes.at(index));
}

// The episode is taken by value: a reference into m_episodes could dangle once another season
// replaces the list during the wait.
QCoro::Task<> SerieInfoScreenModel::getSource(EpisodeRecord episode)
{
    QPointer<SerieInfoScreenModel> self(this);
    const QList<EpisodeSource> sources = co_await context().series.getEpisodeSource(episode.id);
    if (!self)
        co_return;
    // Kept together with its sources, because by the time one is chosen m_episodes may hold
    // another season. The title and the watched key come from this copy.
    m_sourcesEpisode = episode;
    m_sources = sources;
    emit sourcesChanged();
    // The empty list has already been published at this point, so rows of an earlier episode do
    // not remain; only the dialog is held back.
    if (m_sources.isEmpty()) {
        App::instance()->showAppToast(QStringLiteral("No sources available"));
        co_return;
    }
    // Each opening of the dialog starts with its first row drawn as selected.
    m_selectedSource = -1;
    // Coming from -1, this is a real change even if row 0 was also selected last time, so the page
    // is notified.
    setSelectedSource(0);
    emit sourcesOffered();
}

void SerieInfoScreenModel::setSelectedSource(int index)
{
    assignNotified(m_selectedSource, index, this, &SerieInfoScreenModel::selectedSourceChanged);
}

void SerieInfoScreenModel::chooseSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    setSelectedSource(index);
    const EpisodeSource &source = m_sources.at(index);
    // A source without an address ends here, so the episode is not recorded as watched either.
    if (!source.playable()) {
        qInfo().noquote() << QStringLiteral("No address to open for source ") + source.name;
        return;
    }
    App::instance()->checkAndGo(QString(), m_sourcesEpisode.title, source.type, QStringLiteral("vod"), source.url);
    // Recorded whatever the gate did, also when it only showed the premium offer.
    const QString key = m_sourcesEpisode.key();
    // An episode already in the local list is not recorded a second time. One known only from the
    // account's history is still added locally.
    if (m_localWatched.contains(key))
        return;
    recordWatchedEpisode(context().preferences, key);
    // Reads the list back, so that the new key reaches both m_localWatched and the merged keys the
    // page shows.
    loadLocalWatched();
}

void SerieInfoScreenModel::setFavourite(bool favourite)
{
    assignNotified(m_isFavourite, favourite, this, &SerieInfoScreenModel::favouriteChanged);
}

void SerieInfoScreenModel::toggleFavourite()
{
    // The rating is held as text, but the favourites take a number. The parsed value is handed on,
    // and without one no request is made, for a removal as well.
    if (const std::optional<double> rating = m_details.ratingNumber())
        handleFavouriteChange(!m_isFavourite, *rating);
}

QCoro::Task<> SerieInfoScreenModel::handleFavouriteChange(bool wanted, double rating)
{
    QPointer<SerieInfoScreenModel> self(this);
    Favourites &favourites = context().favourites;
    if (wanted) {
        const bool added = co_await favourites.addFavourite(m_details.title, m_details.poster, m_serieId, kSerie,
                                                            rating, m_details.year);
        if (!self)
            co_return;
        if (added) {
            App::instance()->showAppToast(QStringLiteral("Added to Favourites"));
        } else {
            App::instance()->showAppToast(QStringLiteral("Failed to add to Favourites"));
            qInfo().noquote() << QStringLiteral("Failed to add favourite");
        }
        // The mark follows the result and not the wish: after a failed add it is false, as it was
        // before.
        setFavourite(added);
    } else {
        const bool removed = co_await favourites.deleteFavourite(m_serieId, kSerie);
        if (!self)
            co_return;
        // A refused removal says so; the series stays marked as a favourite.
        App::instance()->showAppToast(removed ? QStringLiteral("Removed from Favourites")
                                              : QStringLiteral("Failed to remove from Favourites"));
        // removed = true clears the mark, and removed = false sets it.
        setFavourite(!removed);
    }
}

void SerieInfoScreenModel::openTrailer()
{
    // The check keeps a series without a trailer from opening a watch page with no video.
    if (m_details.hasTrailer())
        App::instance()->launchInBrowser(youTubeWatchAddress(m_details.trailer));
}
