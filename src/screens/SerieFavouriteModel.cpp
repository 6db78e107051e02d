#include "SerieFavouriteModel.h"

#include "app/App.h"
#include "app/AppContext.h"
#include "catalog/RecordFields.h"

#include <QPointer>
#include <QVariantMap>

SerieFavouriteModel::SerieFavouriteModel(QObject *parent) : QObject(parent), m_items(this) {}

void SerieFavouriteModel::start()
{
    fetchFavourites();
}

QCoro::Task<> SerieFavouriteModel::fetchFavourites()
{
    AppContext &context = App::instance()->context();
    // Without an account there is nothing to ask for.
    if (context.store.value(QStringLiteral("email")).value_or(QString()).isEmpty())
        co_return;
    QPointer<SerieFavouriteModel> self(this);
    const QList<FavouriteRecord> records = co_await context.favourites.getFavourites(QStringLiteral("serie"));
    if (!self)
        co_return;
    QList<QVariantMap> favourites;
    for (const FavouriteRecord &record : records) {
        QVariantMap card{{QStringLiteral("name"), record.contentName.isEmpty() ? QStringLiteral("Unknown") : record.contentName},
            {QStringLiteral("poster"), webAddress(record.contentPoster)},
            {QStringLiteral("rating"), QString::number(record.rating)},
            {QStringLiteral("year"), record.year}};
        if (record.contentId)
            card.insert(QStringLiteral("id"), *record.contentId);
        favourites.append(card);
    }
    m_items.replace(favourites);
}
