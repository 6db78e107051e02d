/*
 * Lists, looks up, adds and deletes the account's favourites through the service, with the account
 * taken from the e-mail in the store. Both list paths share listRequest: one makes cards for the
 * favourites screens, the other makes records, which the lookups search for a content id, type and
 * e-mail. Deleting builds on such a lookup, because the service wants the entry's own id. Nothing
 * is cached, so each lookup costs a request.
 */
#include "Favourites.h"

#include "RecordFields.h"
#include "service/ApiClient.h"
#include "store/SecureStore.h"

#include <QDebug>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }
} // namespace

Favourites::Favourites(ApiClient &api, SecureStore &store) : m_api(api), m_store(store) {}

// A missing e-mail and an empty one look the same to callers; code that must send null for a
// missing one reads the store itself.
QString Favourites::storedEmail() const { return m_store.value(QStringLiteral("email")).value_or(QString()); }

QCoro::Task<ApiReply> Favourites::listRequest(std::optional<QString> email, QString contentType)
{
    const OrderedJsonObject body{{QStringLiteral("user_email"), textOrNull(email)},
                                 {QStringLiteral("content_type"), contentType}};
    co_return co_await m_api.post(QStringLiteral("sub/favourite/get"), body);
}

QCoro::Task<Favourites::ListAnswer> Favourites::requestList(QString contentType)
{
    // The optional is passed on unchanged, so this list is requested even when no e-mail is
    // stored.
    const ApiReply reply = co_await listRequest(m_store.value(QStringLiteral("email")), std::move(contentType));
    if (!reply.isSuccess())
        co_return ListAnswer{};
    co_return ListAnswer{true, favouriteRecordsFrom(reply.data())};
}

QCoro::Task<QList<MovieFavouriteCard>> Favourites::fetchMovieFavourite(QString contentType)
{
    const QString email = storedEmail();
    if (email.isEmpty())
        co_return {};
    const ApiReply reply = co_await listRequest(email, std::move(contentType));
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching favourites: ") + reply.errorText);
        co_return {};
    }
    // Stricter than requestList, which does not look at the HTTP status itself.
    if (reply.httpStatus != 200 || !reply.isSuccess())
        co_return {};
    co_return movieFavouriteCardsFrom(reply.data());
}

QCoro::Task<QList<FavouriteRecord>> Favourites::getFavourites(QString contentType)
{
    // Only the records are passed on, so a failed request and an account without favourites both
    // come out as an empty list.
    co_return (co_await requestList(std::move(contentType))).records;
}

QCoro::Task<bool> Favourites::checkFavourite(qint64 contentId, QString contentType)
{
    // Read before the wait, so the records are compared with the account that was current when the
    // request began, even if the store changes meanwhile.
    const QString email = storedEmail();
    // The type is copied, not moved, because the loop below still needs it after the wait.
    const QList<FavouriteRecord> records = co_await getFavourites(contentType);
    for (const FavouriteRecord &record : records)
        if (record.matches(contentId, contentType, email))
            co_return true;
    co_return false;
}

QCoro::Task<qint64> Favourites::getFavouriteId(QString contentType, qint64 contentId)
{
    const QString email = storedEmail();
    const ListAnswer answer = co_await requestList(contentType);
    // The first match ends the search. Its id may itself be 0, which callers cannot tell from
    // finding no match.
    for (const FavouriteRecord &record : answer.records)
        if (record.matches(contentId, contentType, email))
            co_return record.id;
    co_return 0;
}

QCoro::Task<bool> Favourites::addFavourite(QString contentName, QString contentPoster, qint64 contentId,
                                           QString contentType, double rating, QString year)
{
    // Kept as an optional so that a missing e-mail reaches the body as null instead of as empty
    // text.
    const auto email = m_store.value(QStringLiteral("email"));
    const OrderedJsonObject body{{QStringLiteral("content_name"), contentName},
                                 {QStringLiteral("content_poster"), contentPoster},
                                 {QStringLiteral("content_id"), contentId},
                                 {QStringLiteral("content_type"), contentType},
                                 {QStringLiteral("rating"), rating},
                                 {QStringLiteral("year"), year},
                                 {QStringLiteral("user_email"), textOrNull(email)}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/favourite/add"), body);
    if (!reply.answered()) {
        log(QStringLiteral("Error adding favourite: ") + reply.errorText);
        co_return false;
    }
    // The service did reply here, so the log takes its own message; errorText above covers the
    // case where no usable reply came.
    if (!reply.isSuccess()) {
        log(QStringLiteral("Failed to add favourite: ") + reply.message());
        co_return false;
    }
    log(QStringLiteral("Favourite added successfully"));
    co_return true;
}

QCoro::Task<bool> Favourites::deleteFavourite(qint64 contentId, QString contentType)
{
    // Translates the content's id into the entry's: if content 550 is listed under entry 31, the
    // path is built from 31. The two arguments stand in the opposite order to this method's own.
    // Deleting therefore takes two requests, one after the other.
    const qint64 entryId = co_await getFavouriteId(contentType, contentId);
    // No entry of the account (or one without a usable id): nothing to delete.
    const auto path = recordPath(QStringLiteral("sub/favourite/delete/"), entryId);
    if (!path)
        co_return false;
    const ApiReply reply = co_await m_api.post(*path, std::nullopt);
    if (!reply.answered()) {
        log(QStringLiteral("Error deleting favourite: ") + reply.errorText);
        co_return false;
    }
    if (!reply.isSuccess()) {
        log(QStringLiteral("Failed to delete favourite: ") + reply.message());
        co_return false;
    }
    co_return true;
}
