#pragma once

#include "catalog/MovieFavourites.h"
#include "screens/GridItems.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The signed-in account's favourite series, asked for once when the screen opens.
class SerieFavouriteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"id": the series id (missing when the service sent none as a number),
    // "name" ("Unknown" when missing), "poster", "rating" (any type as text, "" when
    // missing), "year" ("" when missing)}.
    Q_PROPERTY(GridItems *items READ items CONSTANT)
public:
    explicit SerieFavouriteModel(QObject *parent = nullptr);

    GridItems *items() { return &m_items; }

    Q_INVOKABLE void start();

private:
    QCoro::Task<> fetchFavourites();

    MovieFavourites m_favourites;
    GridItems m_items;
};
