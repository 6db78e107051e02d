/*
 * Fetches one movie's record, favourite mark and sources, and passes the chosen source or the
 * trailer on to the app. The content id has to be set before start(), since every request is made
 * with it. play() fills the source list and its display rows from one answer, and chooseSource()
 * then takes an index into them. The coroutines work on the model's own members, so after each
 * wait they test a QPointer, which turns null when the model is destroyed.
 */
#include "MovieInfoScreenModel.h"

#include "PlayableSource.h"
#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "catalog/RecordFields.h"

#include <QPointer>
#include <QVariantMap>

namespace {
const QString kMovie = QStringLiteral("movie");
}

MovieInfoScreenModel::MovieInfoScreenModel(QObject *parent) : QObject(parent) {}

QUrl MovieInfoScreenModel::poster() const { return QUrl(webAddress(m_details.poster)); }

QUrl MovieInfoScreenModel::cover() const { return QUrl(webAddress(m_details.cover)); }

void MovieInfoScreenModel::start() { fetchInfo(); }

void MovieInfoScreenModel::setLoading(bool loading)
{
    assignNotified(m_loading, loading, this, &MovieInfoScreenModel::loadingChanged);
}

void MovieInfoScreenModel::setFavourite(bool favourite)
{
    assignNotified(m_favourite, favourite, this, &MovieInfoScreenModel::favouriteChanged);
}

QCoro::Task<> MovieInfoScreenModel::fetchInfo()
{
    QPointer<MovieInfoScreenModel> self(this);
    AppContext &context = App::instance()->context();
    const std::optional<MovieDetails> details = co_await context.movies.movieInfo(m_contentId);
    if (!self)
        co_return;
    // Asked even when the record is missing, so the favourite mark is set either way. The details
    // are published only after this second answer.
    const bool favourite = co_await context.favourites.checkFavourite(m_contentId, kMovie);
    if (!self)
        co_return;
    setFavourite(favourite);
    if (!details) {
        // Nothing to show: the screen's first values, without a placeholder.
        setLoading(false);
        co_return;
    }
    m_details = *details;
    // Has to be set before detailsChanged(), because posterShown() reads it: a record without a
    // poster hides the card only once this is true.
    m_applied = true;
    emit detailsChanged();
    setLoading(false);
}

void MovieInfoScreenModel::play()
{
    // getSource() raises the flag before its first wait, so a second press during the request
    // finds it set and starts nothing.
    if (!m_fetchingSources)
        getSource();
}

QCoro::Task<> MovieInfoScreenModel::getSource()
{
    QPointer<MovieInfoScreenModel> self(this);
    m_fetchingSources = true;
    const QList<MovieSource> sources = co_await App::instance()->context().movies.getMovieSource(m_contentId);
    if (!self)
        co_return;
    m_fetchingSources = false;
    // A failed request leaves the sources of an earlier Play in place.
    if (!sources.isEmpty()) {
        // The rows are rebuilt from this list in the same order, so a row index from the dialog
        // also fits m_sources.
        m_sources = sources;
        m_sourceRows.clear();
        for (const MovieSource &source : m_sources)
            m_sourceRows.append(QVariantMap{
                {QStringLiteral("name"), source.sourceName},
                {QStringLiteral("subtitle"), source.quality + QStringLiteral(" - ") + source.type},
                {QStringLiteral("premium"), source.premium},
                {QStringLiteral("playable"), playableForAccount(QStringLiteral("vod"), source.type, source.url)}});
        emit sourcesChanged();
    }
    // Sent for an empty answer too, when sources() still holds the earlier rows, or none on a
    // first Play.
    emit sourcesReady();
}

void MovieInfoScreenModel::chooseSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    const MovieSource &source = m_sources.at(index);
    App::instance()->checkAndGo(QString(), m_details.name, source.type, QStringLiteral("vod"), source.url);
}

void MovieInfoScreenModel::playTrailer()
{
    if (hasTrailer())
        App::instance()->launchInBrowser(youTubeWatchAddress(m_details.trailer));
}

void MovieInfoScreenModel::toggleFavourite()
{
    if (!m_favouriteBusy)
        handleBookmarkChange(!m_favourite);
}

QCoro::Task<> MovieInfoScreenModel::handleBookmarkChange(bool wanted)
{
    QPointer<MovieInfoScreenModel> self(this);
    App *app = App::instance();
    Favourites &favourites = app->context().favourites;
    // Stays set until the answer has been handled; toggleFavourite() ignores presses in between.
    m_favouriteBusy = true;
    if (wanted) {
        const bool added = co_await favourites.addFavourite(m_details.name, m_details.poster, m_contentId, kMovie,
                                                            m_details.rating, m_details.year);
        if (!self)
            co_return;
        app->showAppToast(added ? QStringLiteral("Added to Favourites")
                                : QStringLiteral("Failed to add to Favourites"));
        setFavourite(added);
    } else {
        const bool deleted = co_await favourites.deleteFavourite(m_contentId, kMovie);
        if (!self)
            co_return;
        app->showAppToast(deleted ? QStringLiteral("Deleted from Favourites")
                                  : QStringLiteral("Failed to delete from Favourites"));
        // A refused removal gives deleted = false, so the mark is set to true and the movie stays
        // a favourite.
        setFavourite(!deleted);
    }
    m_favouriteBusy = false;
}
