/*
 * Feeds one movie grid from three sources: the catalogue, a genre and a title search. The selected
 * genre decides where further pages come from, while a non-empty query holds the paging, as search
 * results arrive in one piece. Choosing a genre or submitting a query therefore updates both
 * values before it starts a load. The paging and the items themselves belong to the base class.
 */
#include "MovieScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "service/AdultPin.h"

#include <QPointer>

namespace {
constexpr qsizetype kPinLength = 4;
const QString kAllGenres = QStringLiteral("All Genres");
} // namespace

// The PIN is copied here, so a later change in the configuration is not seen by this model.
// m_movies is a reference into the app's context, which must outlive it.
MovieScreenModel::MovieScreenModel(QObject *parent)
    : MovieGridModel(GridPaging::Trigger::NearEnd, parent), m_movies(App::instance()->context().movies),
      m_adultPin(App::instance()->context().api.config().adultPin)
{}

QVariantList MovieScreenModel::genres() const
{
    QVariantList rows;
    for (const NamedEntry &genre : m_genres)
        rows.append(QVariantMap{{QStringLiteral("id"), genre.id}, {QStringLiteral("name"), genre.name}});
    return rows;
}

QString MovieScreenModel::genreName() const
{
    // No selection and the empty id both read as all genres, without a look at the list. An id
    // that is not in the list gives an empty text.
    if (!m_selectedGenreId || m_selectedGenreId->isEmpty())
        return kAllGenres;
    for (const NamedEntry &genre : m_genres)
        if (genre.id == *m_selectedGenreId)
            return genre.name;
    return QString();
}

void MovieScreenModel::start()
{
    fetchGenres();
    loadCataloguePage(1);
}

void MovieScreenModel::loadMore(int page) { loadPageFor(m_selectedGenreId, page); }

void MovieScreenModel::chooseGenre(const QString &id)
{
    setSelectedGenre(id);
    setSearchQuery(QString());
    loadPageFor(id, 1);
}

void MovieScreenModel::searchEdited(const QString &text)
{
    // Text that is not empty does nothing here; it waits for submitSearch().
    if (text.isEmpty())
        loadCataloguePage(1);
}

void MovieScreenModel::submitSearch(const QString &text)
{
    setSearchQuery(text);
    // The first entry stands for all genres. Before the genres have loaded there is no entry to
    // take, so the selection stays unset.
    setSelectedGenre(m_genres.isEmpty() ? std::nullopt : std::optional(m_genres.constFirst().id));
    if (text.isEmpty())
        loadCataloguePage(1);
    else
        fetchMoviesBySearch(text);
}

MovieScreenModel::PinCheck MovieScreenModel::checkAdultPin(const QString &text) const
{
    // Longer text counts as incomplete too: "123" and "12345" both stop here, and only four
    // characters are compared with the PIN.
    if (text.size() != kPinLength)
        return PinCheck::Incomplete;
    // An installation without a PIN opens nothing.
    return isAdultPin(m_adultPin, text) ? PinCheck::Correct : PinCheck::Wrong;
}

QCoro::Task<> MovieScreenModel::fetchGenres()
{
    QPointer<MovieScreenModel> self(this);
    const QList<NamedEntry> genres = co_await m_movies.fetchGenres();
    // Without genres the selection stays unset, and the catalogue pages still load.
    if (!self || genres.isEmpty())
        co_return;
    m_genres = genres;
    emit genresChanged();
    setSelectedGenre(QString());
}

// The query is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> MovieScreenModel::fetchMoviesBySearch(QString query)
{
    const GridPaging::Ticket ticket = m_paging.startUnpaged();
    m_items.clear();
    QPointer<MovieScreenModel> self(this);
    const QList<MovieSummary> found = co_await m_movies.fetchMoviesBySearch(query);
    // The ticket taken before the request goes along with the answer, so that it can be matched to
    // the load it belongs to.
    if (self)
        showUnpaged(ticket, found);
}

void MovieScreenModel::loadCataloguePage(int page)
{
    loadPage(page, [this, page] { return m_movies.fetchMovies(page); });
}

void MovieScreenModel::loadPageFor(const std::optional<QString> &genreId, int page)
{
    if (genreId && !genreId->isEmpty()) {
        for (const NamedEntry &genre : m_genres) {
            // The service is asked by name, not by id, so a genre with an empty name falls through
            // to the catalogue.
            if (genre.id == *genreId && !genre.name.isEmpty()) {
                loadPage(page, [this, name = genre.name, page] { return m_movies.fetchMoviesByGenre(name, page); });
                return;
            }
        }
    }
    loadCataloguePage(page);
}

void MovieScreenModel::setSearchQuery(const QString &query)
{
    m_paging.setHeld(!query.isEmpty());
    assignNotified(m_searchQuery, query, this, &MovieScreenModel::searchQueryChanged);
}

void MovieScreenModel::setSelectedGenre(std::optional<QString> id)
{
    assignNotified(m_selectedGenreId, std::move(id), this, &MovieScreenModel::genreChanged);
}
