#pragma once

#include "FavouriteRecord.h"
#include "MovieRecords.h"
#include "service/ApiReply.h"

#include <QCoroTask>

class ApiClient;
class SecureStore;

// The account's favourite movies ("movie") and series ("serie"), held by the service and
// asked for afresh every time, for the details screens' mark and for the favourites
// screens' cards. Only the service's first page is ever seen.
class Favourites
{
public:
    Favourites(ApiClient &api, SecureStore &store);

    QCoro::Task<QList<FavouriteRecord>> getFavourites(QString contentType);
    QCoro::Task<bool> checkFavourite(qint64 contentId, QString contentType);
    QCoro::Task<qint64> getFavouriteId(QString contentType, qint64 contentId);
    QCoro::Task<bool> addFavourite(QString contentName, QString contentPoster, qint64 contentId, QString contentType,
                                   double rating, QString year);
    QCoro::Task<bool> deleteFavourite(qint64 contentId, QString contentType);
    // The favourites screens' cards of the content type on HTTP 200 with "status" "success";
    // empty otherwise. Without a stored e-mail nothing is sent.
    QCoro::Task<QList<MovieFavouriteCard>> fetchMovieFavourite(QString contentType);

private:
    struct ListAnswer {
        bool ok = false;
        QList<FavouriteRecord> records;
    };
    // The one list request; the e-mail goes as null when there is none.
    QCoro::Task<ApiReply> listRequest(std::optional<QString> email, QString contentType);
    QCoro::Task<ListAnswer> requestList(QString contentType);
    QString storedEmail() const;

    ApiClient &m_api;
    SecureStore &m_store;
};
