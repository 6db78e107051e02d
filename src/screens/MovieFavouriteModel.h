#pragma once

#include "GridItems.h"
#include "catalog/MovieFavourites.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The favourite movies of the signed-in account, loaded once as the screen opens.
class MovieFavouriteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each row's record: {"contentId", "name", "poster" (http(s) or ""), "rating", "year"}.
    Q_PROPERTY(GridItems *cards READ cards CONSTANT)
public:
    explicit MovieFavouriteModel(QObject *parent = nullptr);

    GridItems *cards() { return &m_cards; }

    Q_INVOKABLE void start() { fetchMovieFavourite(); }
    // The content id of a card, for its details screen; 0 when it has none.
    Q_INVOKABLE qint64 contentId(int index) const;

private:
    QCoro::Task<> fetchMovieFavourite();

    MovieFavourites m_favourites;
    GridItems m_cards;
};
