#pragma once

#include "RecordFields.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One tile of the movie grids (catalogue, genre page, search result, adult catalogue).
// A tile's "stream_id" and "stream_icon" are its id and poster.
struct MovieSummary {
    std::optional<qint64> id;   // the details screen is opened with it
    QString name;               // "" when missing
    QString poster;             // an http(s) image address, "" when missing or anything else
    QString year;               // any type as text, "" when missing
    QString genre;              // "" when missing
    QString rating;             // any type as text ("8", "7.5", "0"), "N/A" when missing
    QString containerExtension; // "mkv" when missing
    QString directSource;
    bool operator==(const MovieSummary &) const = default;
};

// One page of a paged movie list.
struct MoviePage {
    QList<MovieSummary> movies;
    qint64 currentPage = 1;
    qint64 lastPage = 1;
};

// One movie's details, as the details screen shows them. A default-constructed value is
// what the screen shows before (or instead of) a record.
struct MovieDetails {
    QString name;   // "N/A" when missing
    QString poster; // "" when missing
    QString year;   // "N/A" when missing
    QString cover;
    QString genre;
    QString description;
    QString releaseDate;
    QString duration;
    QString country;
    QString actors;
    QString trailer;   // a YouTube video id, "" when none
    double rating = 0; // 0 when missing or not a decimal number
    bool operator==(const MovieDetails &) const = default;
};

// One stream of a movie, offered in its sources dialog.
struct MovieSource {
    QString sourceName;
    QString quality;
    QString type;         // "m3u8", "mp4/mkv" or "youtube": the content gate's source type
    QString url;          // the stream address, or the video id for "youtube"
    bool premium = false; // "isPremium" 1: shown with a lock
    bool operator==(const MovieSource &) const = default;
};

// The tiles of a JSON list of movie records, in order; items that are not objects are skipped.
QList<MovieSummary> movieSummariesFrom(const QJsonValue &list);

// The page in a paged answer's "data": the movies of "data"."data" and the page numbers
// (1 when missing). Nothing, with *error saying why, when "data" is not an object, its list
// is not a list or a page number is not a whole number that an int holds.
std::optional<MoviePage> moviePageFrom(const QJsonValue &data, QString *error);

// The genre filter's entries: {"", "All Genres"} and then the service's genres in order,
// ids as text. Nothing, with *error, when the list is not a list.
std::optional<QList<NamedEntry>> movieGenresFrom(const QJsonValue &list, QString *error);

// The details of a movie record, each field in its text form ("N/A" for a missing name or
// year, "" for the others).
MovieDetails movieDetailsFrom(const QJsonObject &record);

// The sources of a sources answer's "data"; a non-list gives none.
QList<MovieSource> movieSourcesFrom(const QJsonValue &data);

// A rating always written with a fractional part: 8 as "8.0", 7.25 as "7.25".
QString ratingText(double rating);

// One card of the favourite movies screen, from a favourite record.
struct MovieFavouriteCard {
    std::optional<qint64> contentId; // the details screen is opened with it
    QString contentName;             // "Unknown" when missing
    QString contentPoster;           // an http(s) image address, "" otherwise
    QString rating;                  // any type as text, "" when missing (the badge stays)
    QString year;                    // any type as text, "" when missing (no badge)
    bool operator==(const MovieFavouriteCard &) const = default;
};

// The cards of a favourites answer's "data"."data" (given "data"), in order; none when
// that list is missing.
QList<MovieFavouriteCard> movieFavouriteCardsFrom(const QJsonValue &data);
