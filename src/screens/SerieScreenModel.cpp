/*
 * Fills the series grid from the catalogue service and keeps the genre and search filters that
 * decide what is requested. Each load is a coroutine started without being awaited: it takes a
 * ticket from m_paging, awaits the service and hands the records back under that ticket. The model
 * may be destroyed during the wait, so each coroutine checks a QPointer to it before touching
 * members again. A genre is stored by id but requested by name, with m_genres linking the two.
 */
#include "SerieScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>

namespace {
const QString kSelectGenre = QStringLiteral("Select Genre");
}

QVariantMap serieRecord(const SerieSummary &summary)
{
    QVariantMap record{{QStringLiteral("name"), summary.name},
                       {QStringLiteral("poster"), summary.poster},
                       {QStringLiteral("year"), summary.year},
                       {QStringLiteral("genre"), summary.genre}};
    // A missing id or rating leaves its key out instead of storing a default; open() relies on
    // this to recognise a tile without an id.
    if (summary.id)
        record.insert(QStringLiteral("id"), *summary.id);
    if (summary.rating)
        record.insert(QStringLiteral("rating"), *summary.rating);
    return record;
}

namespace {
QList<QVariantMap> recordsOf(const QList<SerieSummary> &summaries)
{
    QList<QVariantMap> records;
    records.reserve(summaries.size());
    for (const SerieSummary &summary : summaries)
        records.append(serieRecord(summary));
    return records;
}
} // namespace

// m_paging is built from m_items, so m_items has to stay declared before it in the class: members
// are constructed in declaration order.
SerieScreenModel::SerieScreenModel(QObject *parent)
    : QObject(parent), m_series(App::instance()->context().series), m_items(this),
      m_paging(m_items, GridPaging::Trigger::NearEnd, this)
{}

QString SerieScreenModel::nameOfGenre(const QString &genreId) const
{
    for (const QVariant &genre : m_genres) {
        const QVariantMap entry = genre.toMap();
        if (entry.value(QStringLiteral("id")).toString() == genreId)
            return entry.value(QStringLiteral("name")).toString();
    }
    // An unknown id gives an empty name, which fetchPage() takes as the whole catalogue.
    return {};
}

QString SerieScreenModel::genreName() const
{
    // The empty id is handled before the lookup, which would find the "Select Genre" entry under
    // it.
    return m_selectedGenreId.isEmpty() ? QStringLiteral("All Genres") : nameOfGenre(m_selectedGenreId);
}

void SerieScreenModel::setStoredQuery(const QString &query)
{
    m_searchQuery = query;
    m_paging.setHeld(!query.isEmpty());
}

void SerieScreenModel::start()
{
    fetchGenres();
    fetchPage({}, 1);
}

void SerieScreenModel::chooseGenre(const QString &genreId)
{
    m_selectedGenreId = genreId;
    setStoredQuery({});
    emit selectionChanged();
    // Looking up "" would return "Select Genre" once the genres are loaded, and fetchPage() would
    // then request a genre of that name.
    const QString name = genreId.isEmpty() ? QString() : nameOfGenre(genreId);
    fetchPage(name, 1);
}

void SerieScreenModel::submitSearch(const QString &query)
{
    setStoredQuery(query);
    emit selectionChanged();
    fetchSeriesBySearch(query);
}

void SerieScreenModel::searchEdited(const QString &text)
{
    if (text.isEmpty())
        fetchPage({}, 1);
}

void SerieScreenModel::loadMore(int page)
{
    QString name;
    if (!m_selectedGenreId.isEmpty()) {
        name = nameOfGenre(m_selectedGenreId);
        if (name == kSelectGenre)
            name.clear();
    }
    fetchPage(name, page);
}

QCoro::Task<> SerieScreenModel::fetchGenres()
{
    QPointer<SerieScreenModel> self(this);
    const GenreList answer = co_await m_series.fetchGenres();
    if (!self || answer.outcome != SeriesOutcome::Listed)
        co_return;
    // Assigning a new list drops the former entries, so a repeated answer cannot duplicate them.
    m_genres = {QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), kSelectGenre}}};
    for (const NamedEntry &genre : answer.genres)
        m_genres.append(QVariantMap{{QStringLiteral("id"), genre.id}, {QStringLiteral("name"), genre.name}});
    // The selected id may not exist in the new list, so the selection falls back to all genres.
    m_selectedGenreId.clear();
    emit genresChanged();
    emit selectionChanged();
}

// An empty genre name loads the whole catalogue.
QCoro::Task<> SerieScreenModel::fetchPage(QString genre, int page)
{
    QPointer<SerieScreenModel> self(this);
    const GridPaging::Ticket ticket = m_paging.startPage(page);
    // Only a first page is remembered as the fresh load; a later page leaves the remembered one
    // alone. The lambda copies genre because this coroutine's frame may be gone when it runs.
    if (page == 1)
        m_paging.rememberFresh([this, genre] { fetchPage(genre, 1); });
    // g++ 12 starts both operands of a conditional under co_await: choose the request first.
    QCoro::Task<SeriesList> request
        = genre.isEmpty() ? m_series.fetchSeries(page) : m_series.fetchSeriesByGenre(genre, page);
    const SeriesList answer = co_await std::move(request);
    if (!self)
        co_return;
    if (answer.outcome == SeriesOutcome::Failed) {
        m_paging.failed(ticket);
        co_return;
    }
    // A refusal leaves the flags set: the placeholders (or the spinner) stay.
    if (answer.outcome == SeriesOutcome::Refused)
        co_return;
    // An answer without page numbers uses the default values of SeriesPages.
    const SeriesPages pages = answer.pages.value_or(SeriesPages{});
    m_paging.pageArrived(ticket, recordsOf(answer.items), pages.current, pages.last);
}

QCoro::Task<> SerieScreenModel::fetchSeriesBySearch(QString query)
{
    QPointer<SerieScreenModel> self(this);
    // A search result is one list without page numbers, so it takes the unpaged start and arrival
    // calls.
    const GridPaging::Ticket ticket = m_paging.startUnpaged();
    m_paging.rememberFresh([this, query] { fetchSeriesBySearch(query); });
    const SeriesList answer = co_await m_series.fetchSeriesBySearch(query);
    if (!self || answer.outcome == SeriesOutcome::Refused)
        co_return;
    if (answer.outcome == SeriesOutcome::Listed)
        m_paging.unpagedArrived(ticket, recordsOf(answer.items));
    else
        m_paging.failed(ticket); // the tiles shown stay
}

void SerieScreenModel::open(int index, bool byPointer, QQuickItem *screen)
{
    // The details screen needs a whole-number id.
    const QVariant id = m_items.at(index).value(QStringLiteral("id"));
    if (!id.isValid())
        return;
    App *app = App::instance();
    // Captures the app and the id but not the model, so the callback does not depend on this
    // object if it runs later, after an ad.
    auto openInfo = [app, serieId = id.toLongLong()] { app->openSerieInfo(serieId); };
    if (byPointer)
        openInfo();
    else
        app->openAfterAd(screen, openInfo);
}
