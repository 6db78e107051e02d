#pragma once

#include "MovieRecords.h"

#include <QCoroTask>

class ApiClient;
class SecureStore;

// The favourite movies screen's own list request: the cards to show, asked for once as the
// screen opens. (The details screen's favourite mark goes through Favourites.)
class MovieFavourites
{
public:
    MovieFavourites(ApiClient &api, SecureStore &store);

    // The account's favourite movies (the service's first page) on HTTP 200 with "status"
    // "success"; empty otherwise. Without a stored e-mail nothing is sent.
    QCoro::Task<QList<MovieFavouriteCard>> fetchMovieFavourite();

private:
    ApiClient &m_api;
    SecureStore &m_store;
};
