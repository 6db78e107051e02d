/*
 * Loads the account's favourites of one content type into a grid and opens the details of a chosen
 * card. The fetch stores each card's id in its record, and open() later reads it back from there.
 * The content type is read at both moments, to select the request and then the details screen.
 */
#include "FavouriteCardsModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>

FavouriteCardsModel::FavouriteCardsModel(QObject *parent) : QObject(parent), m_cards(this) {}

void FavouriteCardsModel::open(int index, QQuickItem *screen)
{
    // A record without a contentId gives 0 here, so the card opens nothing.
    const qint64 id = m_cards.at(index).value(QStringLiteral("contentId")).toLongLong();
    if (id <= 0)
        return;
    App *app = App::instance();
    const bool serie = m_contentType == QLatin1String("serie");
    // The callback holds copies of the id and kind and no pointer to this model, so it does not
    // depend on the model still existing when it runs.
    app->openAfterAd(screen, [app, id, serie] { serie ? app->openSerieInfo(id) : app->openMovieInfo(id); });
}

QCoro::Task<> FavouriteCardsModel::fetchMovieFavourite()
{
    AppContext &context = App::instance()->context();
    QPointer<FavouriteCardsModel> self(this);
    const LatestRequest::Ticket ticket = m_requests.take();
    const QList<MovieFavouriteCard> cards = co_await context.favourites.fetchMovieFavourite(m_contentType);
    // Drops the answer if the model is gone or a later load has taken a newer ticket.
    if (!self || !m_requests.holds(ticket))
        co_return;
    QList<QVariantMap> records;
    for (const MovieFavouriteCard &card : cards) {
        QVariantMap record{{QStringLiteral("name"), card.contentName},
                           {QStringLiteral("poster"), card.contentPoster},
                           {QStringLiteral("rating"), card.rating},
                           {QStringLiteral("year"), card.year}};
        if (card.contentId)
            record.insert(QStringLiteral("contentId"), *card.contentId);
        records.append(record);
    }
    m_cards.replace(records);
}
