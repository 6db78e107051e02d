#pragma once

#include "grid/GridItems.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The signed-in account's favourites of one content type ("movie" or "serie"), loaded once
// as a favourites screen opens.
class FavouriteCardsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contentType MEMBER m_contentType)
    // Each row's record: {"contentId" (missing when the service sent none as a number),
    // "name" ("Unknown" when missing), "poster" (http(s) or ""), "rating" (any type as text,
    // "" when missing), "year" ("" when missing)}.
    Q_PROPERTY(GridItems *cards READ cards CONSTANT)
public:
    explicit FavouriteCardsModel(QObject *parent = nullptr);

    GridItems *cards() { return &m_cards; }

    Q_INVOKABLE void start() { fetchMovieFavourite(); }
    // Card `index` opens the details of its movie or series, after the image ad where it is
    // due, over `screen`. A card without a content id (0) opens nothing.
    Q_INVOKABLE void open(int index, QQuickItem *screen);

private:
    QCoro::Task<> fetchMovieFavourite();

    QString m_contentType = QStringLiteral("movie");
    GridItems m_cards;
    LatestRequest m_requests; // a later load's cards win
};
