#pragma once

#include "MovieRecords.h"

#include <QCoroTask>
#include <QJsonObject>

class ApiClient;

// Movies: the catalogue and genre pages, the title search, the genre list, one movie's
// record and its sources. Calls without time-outs; every failure is logged here and ends
// in an empty result, never an error.
class Movies
{
public:
    explicit Movies(ApiClient &api);

    // A page counts on HTTP 200 with "status" "success"; nothing otherwise.
    QCoro::Task<std::optional<MoviePage>> fetchMovies(qint64 page = 1);
    // The genre is named, not numbered, and goes into the path percent-encoded.
    QCoro::Task<std::optional<MoviePage>> fetchMoviesByGenre(QString genreName, qint64 page = 1);
    // Every match in one list (the service does not page searches); empty on any failure.
    QCoro::Task<QList<MovieSummary>> fetchMoviesBySearch(QString query);
    // "All Genres" followed by the service's genres; empty on any failure.
    QCoro::Task<QList<NamedEntry>> fetchGenres();

    // What the details screen shows of the movie's record ("data") when "status" is
    // "success" and the record is not empty; nothing otherwise.
    QCoro::Task<std::optional<MovieDetails>> movieInfo(qint64 contentId);
    // The movie's sources when "status" is "success"; empty otherwise.
    QCoro::Task<QList<MovieSource>> getMovieSource(qint64 contentId);

private:
    ApiClient &m_api;
};

// The adult catalogue: pages only, read like the catalogue's.
class AdultMovies
{
public:
    explicit AdultMovies(ApiClient &api);

    QCoro::Task<std::optional<MoviePage>> fetchMovies(qint64 page = 1);

private:
    ApiClient &m_api;
};
