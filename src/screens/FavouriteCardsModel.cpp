#include "FavouriteCardsModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>

FavouriteCardsModel::FavouriteCardsModel(QObject *parent) : QObject(parent), m_cards(this) {}

qint64 FavouriteCardsModel::contentId(int index) const
{
    return m_cards.at(index).value(QStringLiteral("contentId")).toLongLong();
}

QCoro::Task<> FavouriteCardsModel::fetchMovieFavourite()
{
    AppContext &context = App::instance()->context();
    QPointer<FavouriteCardsModel> self(this);
    const LatestRequest::Ticket ticket = m_requests.take();
    const QList<MovieFavouriteCard> cards = co_await context.favourites.fetchMovieFavourite(m_contentType);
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
