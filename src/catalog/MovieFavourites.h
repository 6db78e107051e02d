#pragma once

#include "MovieRecords.h"

#include <QCoroTask>

class ApiClient;
class SecureStore;

// The favourites screens' own list request (favourite movies, or with "serie" favourite
// series): the cards to show, asked for once as the screen opens. (The details screens'
// favourite mark goes through Favourites.)
class MovieFavourites
{
public:
    MovieFavourites(ApiClient &api, SecureStore &store, QString contentType = QStringLiteral("movie"));

    // The account's favourites of the content type (the service's first page) on HTTP 200
    // with "status" "success"; empty otherwise. Without a stored e-mail nothing is sent.
    QCoro::Task<QList<MovieFavouriteCard>> fetchMovieFavourite();

private:
    ApiClient &m_api;
    SecureStore &m_store;
    const QString m_contentType;
};
