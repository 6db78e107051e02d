/*
 * Fetches the account's favourite movies and turns each into a record of the grid, replacing the
 * earlier ones in one step. The content id travels inside the record, so a card's id is read back
 * from the grid and no second list has to match it.
 */
#include "MovieFavouriteModel.h"

#include "app/App.h"
#include "app/AppContext.h"

#include <QPointer>

MovieFavouriteModel::MovieFavouriteModel(QObject *parent)
    : QObject(parent), m_favourites(App::instance()->context().api, App::instance()->context().store)
{
}

qint64 MovieFavouriteModel::contentId(int index) const
{
    return m_cards.at(index).value(QStringLiteral("contentId")).toLongLong();
}

QCoro::Task<> MovieFavouriteModel::fetchMovieFavourite()
{
    QPointer<MovieFavouriteModel> self(this);
    const QList<MovieFavouriteCard> cards = co_await m_favourites.fetchMovieFavourite();
    if (!self)
        co_return;
    QList<QVariantMap> records;
    // A favourite without an id is stored as 0, which contentId() then returns.
    for (const MovieFavouriteCard &card : cards)
        records.append(QVariantMap{{QStringLiteral("contentId"), card.contentId.value_or(0)},
                                   {QStringLiteral("name"), card.contentName},
                                   {QStringLiteral("poster"), card.contentPoster},
                                   {QStringLiteral("rating"), card.rating},
                                   {QStringLiteral("year"), card.year}});
    m_cards.replace(records);
}
