/*
 * Converts the movie answers' JSON into the records the screens show, using the shared field
 * readers and adding movie-specific defaults. Two kinds of strictness meet here: moviePageFrom and
 * movieGenresFrom reject an answer of the wrong shape and say why, while the other list readers
 * just give an empty list. Within an accepted list a bad field never rejects its record; it falls
 * back to a default such as "N/A", an empty text or an unset id.
 */
#include "MovieRecords.h"

#include "service/JsonText.h"

#include <QJsonArray>
#include <QUrl>

#include <cmath>
#include <limits>

namespace {
bool present(const QJsonValue &value) { return !value.isNull() && !value.isUndefined(); }

QString textOr(const QJsonObject &record, const char *key, const QString &fallback)
{
    // The fallback stands in only for an absent or null key. A text sent as "" stays "", so an
    // empty rating is not turned into "N/A".
    return present(record.value(QLatin1String(key))) ? textField(record, key) : fallback;
}

// A page number: missing or null is 1; a whole number (or its text) is itself when the
// grids' paging (an int) can hold it.
std::optional<qint64> pageNumber(const QJsonObject &page, const char *key)
{
    // Absence has to be told apart from an unreadable value before parsing: no "last_page" means a
    // single page, whereas "abc" must end as nothing and fail the whole page.
    if (!present(page.value(QLatin1String(key))))
        return 1;
    // The reader accepts far more than an int holds: 3000000000 parses as a whole number and is
    // then refused by the range test. Zero and negative numbers pass.
    const std::optional<qint64> number = wholeNumberField(page, key);
    if (number && (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()))
        return std::nullopt;
    return number;
}

double decimalValue(const QJsonValue &value)
{
    bool ok = false;
    // Only the text branch sets `ok`, which is why the failure test below also asks for the type.
    // A boolean, null or object has no string value, so it parses as empty text and ends as 0.
    const double number = value.isDouble() ? value.toDouble() : value.toString().toDouble(&ok);
    if (!value.isDouble() && !ok)
        return 0;
    // The text parser accepts "inf" and "nan"; both become 0 here, so a parsed rating is always
    // finite.
    return std::isfinite(number) ? number : 0;
}
} // namespace

QList<MovieSummary> movieSummariesFrom(const QJsonValue &list)
{
    QList<MovieSummary> movies;
    for (const QJsonObject &record : objectsIn(list))
        movies.append(
            {idField(record, "id"), textField(record, "name"), webAddress(textField(record, "poster")),
             textField(record, "year"), textField(record, "genre"), textOr(record, "rating", QStringLiteral("N/A")),
             textOr(record, "container_extension", QStringLiteral("mkv")), textField(record, "direct_source")});
    return movies;
}

std::optional<MoviePage> moviePageFrom(const QJsonValue &data, QString *error)
{
    const QJsonObject page = data.toObject();
    const QJsonValue list = page.value(QLatin1String("data"));
    // Reading these before the shape checks does no harm: when `data` is not an object, `page` is
    // empty and both numbers default to 1.
    const auto current = pageNumber(page, "current_page");
    const auto last = pageNumber(page, "last_page");
    QString problem;
    // Checked from the outside in, so the message names the outermost problem. With "data" null,
    // the inner list is absent too, but the text blames "data".
    if (!data.isObject())
        problem = QStringLiteral("\"data\" is %1, not an object").arg(jsonTypeName(data));
    else if (!list.isArray())
        problem = QStringLiteral("\"data\".\"data\" is %1, not a list").arg(jsonTypeName(list));
    else if (!current || !last)
        problem = QStringLiteral("the page numbers are not whole numbers of a usable size");
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return MoviePage{movieSummariesFrom(list), *current, *last};
}

std::optional<QList<NamedEntry>> movieGenresFrom(const QJsonValue &list, QString *error)
{
    if (!list.isArray()) {
        if (error)
            *error = QStringLiteral("\"data\" is %1, not a list").arg(jsonTypeName(list));
        return std::nullopt;
    }
    // The cap in genresFrom applies to the service's entries alone, so the result can hold one
    // more than kMaxGenres: 201 with the cap at 200. The empty id marks the "All Genres" row.
    return QList<NamedEntry>{{QString(), QStringLiteral("All Genres")}} + genresFrom(list);
}

MovieDetails movieDetailsFrom(const QJsonObject &record)
{
    // Every field in its text form, numbers as written: a record with a numeric year or
    // name is still a movie to show, not a placeholder that never ends.
    MovieDetails details;
    details.name = textOr(record, "name", QStringLiteral("N/A"));
    details.poster = webAddress(textField(record, "poster"));
    details.year = textOr(record, "year", QStringLiteral("N/A"));
    details.cover = webAddress(textField(record, "cover"));
    details.genre = textField(record, "genre");
    details.description = textField(record, "description");
    details.releaseDate = textField(record, "release_date");
    details.duration = textField(record, "duration");
    details.country = textField(record, "country");
    details.actors = textField(record, "actors");
    details.trailer = textField(record, "trailer");
    // Unlike a tile's rating, which stays text, this one becomes a number: "7.5" gives 7.5 and
    // "N/A" gives 0.
    details.rating = decimalValue(record.value(QLatin1String("rating")));
    return details;
}

QList<MovieSource> movieSourcesFrom(const QJsonValue &data)
{
    QList<MovieSource> sources;
    for (const QJsonObject &record : objectsIn(data))
        sources.append({textField(record, "source_name"), textField(record, "quality"), textField(record, "type"),
                        textField(record, "url"), flagField(record, "isPremium")});
    return sources;
}

QString ratingText(double rating)
{
    QString text = QString::number(rating, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 8.0 is "8", which gains ".0"; 7.25 already has its point. An exponent
    // form such as "1e+20" is left alone, since "1e+20.0" would not be a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QList<MovieFavouriteCard> movieFavouriteCardsFrom(const QJsonValue &data)
{
    QList<MovieFavouriteCard> cards;
    // A favourite without a usable content_id still becomes a card, with contentId unset, so check
    // it before opening details.
    for (const QJsonObject &record : pageObjectsIn(data))
        cards.append({idField(record, "content_id"), textOr(record, "content_name", QStringLiteral("Unknown")),
                      webAddress(textField(record, "content_poster")), textField(record, "rating"),
                      textField(record, "year")});
    return cards;
}
