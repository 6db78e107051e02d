/*
 * Posts the stored e-mail with the content type and turns an accepted answer into favourite cards.
 * The e-mail is read from the store on each call, so a changed account takes effect at the next
 * fetch.
 */
#include "MovieFavourites.h"

#include "service/ApiClient.h"
#include "store/SecureStore.h"

#include <QDebug>

MovieFavourites::MovieFavourites(ApiClient &api, SecureStore &store, QString contentType)
    : m_api(api), m_store(store), m_contentType(std::move(contentType))
{
}

QCoro::Task<QList<MovieFavouriteCard>> MovieFavourites::fetchMovieFavourite()
{
    // An absent e-mail and one stored as empty text are treated alike.
    const QString email = m_store.value(QStringLiteral("email")).value_or(QString());
    if (email.isEmpty())
        co_return {};
    const OrderedJsonObject body{{QStringLiteral("user_email"), email}, {QStringLiteral("content_type"), m_contentType}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/favourite/get"), body);
    if (!reply.answered()) {
        qInfo().noquote() << QStringLiteral("Error fetching favourites: ") + reply.errorText;
        co_return {};
    }
    if (reply.httpStatus != 200 || !reply.isSuccess())
        co_return {};
    co_return movieFavouriteCardsFrom(reply.data());
}
