/*
 * Turns the account's favourites of the kind "serie" into grid rows. start() launches a coroutine
 * that awaits the cards, builds a map from each and hands the whole list to the grid in a single
 * replace().
 */
#include "SerieFavouriteModel.h"

#include "app/App.h"
#include "app/AppContext.h"

#include <QPointer>
#include <QVariantMap>

SerieFavouriteModel::SerieFavouriteModel(QObject *parent)
    : QObject(parent)
    , m_favourites(App::instance()->context().api, App::instance()->context().store, QStringLiteral("serie"))
    , m_items(this)
{
}

void SerieFavouriteModel::start()
{
    fetchFavourites();
}

QCoro::Task<> SerieFavouriteModel::fetchFavourites()
{
    QPointer<SerieFavouriteModel> self(this);
    const QList<MovieFavouriteCard> cards = co_await m_favourites.fetchMovieFavourite();
    // m_items is a member, so it must not be touched once the model is gone.
    if (!self)
        co_return;
    QList<QVariantMap> favourites;
    for (const MovieFavouriteCard &card : cards) {
        QVariantMap record{{QStringLiteral("name"), card.contentName},
                           {QStringLiteral("poster"), card.contentPoster},
                           {QStringLiteral("rating"), card.rating},
                           {QStringLiteral("year"), card.year}};
        // The key is left out instead of holding 0, so a reader can tell a missing id from a real
        // one.
        if (card.contentId)
            record.insert(QStringLiteral("id"), *card.contentId);
        favourites.append(record);
    }
    m_items.replace(favourites);
}
