#pragma once

#include "FavouriteRecord.h"

#include <QCoroTask>

class ApiClient;
class SecureStore;

// The account's favourite movies ("movie") and series ("serie"), held by the service and
// asked for afresh every time. Only the service's first page is ever seen.
class Favourites
{
public:
    Favourites(ApiClient &api, SecureStore &store);

    QCoro::Task<QList<FavouriteRecord>> getFavourites(QString contentType);
    QCoro::Task<bool> checkFavourite(qint64 contentId, QString contentType);
    QCoro::Task<qint64> getFavouriteId(QString contentType, qint64 contentId);
    QCoro::Task<bool> addFavourite(QString contentName, QString contentPoster, qint64 contentId,
                                   QString contentType, double rating, QString year);
    QCoro::Task<bool> deleteFavourite(qint64 contentId, QString contentType);

private:
    struct ListAnswer {
        bool ok = false;
        QList<FavouriteRecord> records;
    };
    QCoro::Task<ListAnswer> requestList(QString contentType);
    QString storedEmail() const;

    ApiClient &m_api;
    SecureStore &m_store;
};
