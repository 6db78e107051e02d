#pragma once

#include "catalog/Series.h"
#include "grid/GridItems.h"
#include "grid/GridPaging.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The series catalogue: the paged grid of series, one genre at a time or a search result.
// A submitted query holds the paging off until a genre is chosen again, so the next page of
// a catalogue is never appended to search results.
class SerieScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each record: {"id" (number, missing when not a whole number), "name", "poster",
    // "year", "genre", "rating" (missing: no badge)}.
    Q_PROPERTY(GridItems *items READ items CONSTANT)
    Q_PROPERTY(GridPaging *paging READ paging CONSTANT)
    // Each as {"id": text, "name"}; "Select Genre" (id "") first once the service answered.
    Q_PROPERTY(QVariantList genres READ genres NOTIFY genresChanged)
    Q_PROPERTY(QString selectedGenreId READ selectedGenreId NOTIFY selectionChanged)
    Q_PROPERTY(QString genreName READ genreName NOTIFY selectionChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY selectionChanged)
public:
    explicit SerieScreenModel(QObject *parent = nullptr);

    GridItems *items() { return &m_items; }
    GridPaging *paging() { return &m_paging; }
    QVariantList genres() const { return m_genres; }
    QString selectedGenreId() const { return m_selectedGenreId; }
    QString genreName() const;
    QString searchQuery() const { return m_searchQuery; }

    // The genres and page 1 of the catalogue, side by side, when the screen opens.
    Q_INVOKABLE void start();
    // A row of the genre dialog chosen: page 1 of that genre, or of everything for "".
    Q_INVOKABLE void chooseGenre(const QString &genreId);
    // The search field submitted, also empty.
    Q_INVOKABLE void submitSearch(const QString &query);
    // The search field edited: emptying it brings back the whole catalogue.
    Q_INVOKABLE void searchEdited(const QString &text);
    // The grid asks for `page` while scrolling: of the chosen genre, else of everything.
    Q_INVOKABLE void loadMore(int page);
    // Tile `index` opens its series' details: after the image ad where it is due, when opened
    // by key on `screen`; at once when clicked. A tile without an id opens nothing.
    Q_INVOKABLE void open(int index, bool byPointer, QQuickItem *screen);

signals:
    void genresChanged();
    void selectionChanged();

private:
    QString nameOfGenre(const QString &genreId) const;
    QCoro::Task<> fetchGenres();
    QCoro::Task<> fetchPage(QString genre, int page);
    QCoro::Task<> fetchSeriesBySearch(QString query);
    void setStoredQuery(const QString &query);

    Series &m_series;
    GridItems m_items;
    GridPaging m_paging;
    QVariantList m_genres;
    QString m_selectedGenreId;
    QString m_searchQuery;
};

// A summary as the grid's record.
QVariantMap serieRecord(const SerieSummary &summary);
