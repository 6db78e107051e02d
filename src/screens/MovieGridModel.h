#pragma once

#include "grid/GridItems.h"
#include "grid/GridPaging.h"
#include "catalog/MovieRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// A grid of movie tiles fed page by page: what the movie catalogue and the adult catalogue
// share. Page 1 replaces the tiles (the grid starts over), a later page is appended, and a
// failed page clears the flags and leaves the page numbers, so the next scroll asks again;
// an answer of a request that a later one superseded changes nothing (GridPaging).
class MovieGridModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the movie grids' view-models")
    // Each row's record: {"id", "name", "poster" (http(s) or ""), "year", "genre",
    // "rating" ("" when there is no rating to show)}.
    Q_PROPERTY(GridItems *items READ items CONSTANT)
    Q_PROPERTY(GridPaging *paging READ paging CONSTANT)
public:
    GridItems *items() { return &m_items; }
    GridPaging *paging() { return &m_paging; }

    // Tile `index` opens its movie's details; a tile without an id (0) opens nothing.
    Q_INVOKABLE void open(int index) const;

protected:
    MovieGridModel(GridPaging::Trigger trigger, QObject *parent);

    using PageRequest = std::function<QCoro::Task<std::optional<MoviePage>>()>;
    QCoro::Task<> loadPage(int page, PageRequest request);
    // The answer of the unpaged list of `ticket` (a search result): it replaces the tiles,
    // an empty one too.
    void showUnpaged(GridPaging::Ticket ticket, const QList<MovieSummary> &movies);

    GridItems m_items;
    GridPaging m_paging;
};

// A tile's record as the grids draw it.
QVariantMap movieTile(const MovieSummary &movie);
