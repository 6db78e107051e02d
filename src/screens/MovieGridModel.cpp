#include "MovieGridModel.h"

#include "shell/App.h"
#include "catalog/RecordFields.h"

#include <QPointer>

namespace {
QList<QVariantMap> movieTiles(const QList<MovieSummary> &movies)
{
    QList<QVariantMap> tiles;
    tiles.reserve(movies.size());
    for (const MovieSummary &movie : movies)
        tiles.append(movieTile(movie));
    return tiles;
}
} // namespace

QVariantMap movieTile(const MovieSummary &movie)
{
    // Both an empty rating and "N/A" become "", so the tile has one case to test.
    const bool rated = !movie.rating.isEmpty() && movie.rating != QStringLiteral("N/A");
    return {{QStringLiteral("id"), movie.id.value_or(0)},
            {QStringLiteral("name"), movie.name},
            {QStringLiteral("poster"), webAddress(movie.poster)},
            {QStringLiteral("year"), movie.year},
            {QStringLiteral("genre"), movie.genre},
            {QStringLiteral("rating"), rated ? movie.rating : QString()}};
}

MovieGridModel::MovieGridModel(GridPaging::Trigger trigger, QObject *parent)
    : QObject(parent), m_paging(m_items, trigger)
{}

void MovieGridModel::open(int index) const
{
    const qint64 id = m_items.at(index).value(QStringLiteral("id")).toLongLong();
    if (id > 0)
        App::instance()->openMovieInfo(id);
}

QCoro::Task<> MovieGridModel::loadPage(int page, PageRequest request)
{
    const GridPaging::Ticket ticket = m_paging.startPage(page);
    if (page == 1) {
        m_items.clear();
        m_paging.rememberFresh([this, request] { loadPage(1, request); });
    }
    QPointer<MovieGridModel> self(this);
    const std::optional<MoviePage> answer = co_await request();
    if (!self)
        co_return;
    if (answer)
        m_paging.pageArrived(ticket, movieTiles(answer->movies), int(answer->currentPage), int(answer->lastPage));
    else
        m_paging.failed(ticket);
}

void MovieGridModel::showUnpaged(GridPaging::Ticket ticket, const QList<MovieSummary> &movies)
{
    m_paging.unpagedArrived(ticket, movieTiles(movies));
}
