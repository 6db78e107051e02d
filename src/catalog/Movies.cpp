/*
 * Fetches the movie lists, genres, details and sources, each as one request whose answer goes
 * through a reader from MovieRecords. Every method follows the same steps: send, log and stop if
 * no answer came, stop if the answer does not count, then convert. Paged lists of both catalogues
 * share fetchPage and differ only in path and log text. Failures reach the caller as an empty list
 * or an unset optional. The classes hold just a reference to the ApiClient, which must outlive
 * them and any request still running.
 */
#include "Movies.h"

#include "service/ApiClient.h"

#include <QDebug>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

// The catalogue calls count only an exact 200, not any 2xx.
bool counts(const ApiReply &reply) { return reply.httpStatus == 200 && reply.isSuccess(); }

// One page of a paged movie list. A failed request and an answer that cannot be read as a
// page are logged with `failure`; a refusal is not.
QCoro::Task<std::optional<MoviePage>> fetchPage(ApiClient &api, QString path, QString failure)
{
    // `path` and `failure` are taken by value because the coroutine is suspended here: references
    // to the caller's temporaries would dangle once it resumes. `api` is a reference and has to
    // stay alive until then.
    const ApiReply reply = co_await api.get(path);
    if (!reply.answered()) {
        log(failure + reply.errorText);
        co_return std::nullopt;
    }
    if (!counts(reply))
        co_return std::nullopt;
    QString error;
    // `error` is filled only when no page comes back, so it is read only in that case.
    std::optional<MoviePage> page = moviePageFrom(reply.data(), &error);
    if (!page)
        log(failure + error);
    co_return page;
}

QString pageQuery(qint64 page) { return QStringLiteral("?page=") + QString::number(page); }
} // namespace

Movies::Movies(ApiClient &api) : m_api(api) {}

QCoro::Task<std::optional<MoviePage>> Movies::fetchMovies(qint64 page)
{
    // Not a coroutine itself: it builds the path and hands fetchPage's task straight to the
    // caller.
    return fetchPage(m_api, QStringLiteral("sub/movie/get") + pageQuery(page),
                     QStringLiteral("Failed to fetch movies: "));
}

QCoro::Task<std::optional<MoviePage>> Movies::fetchMoviesByGenre(QString genreName, qint64 page)
{
    // Encoding keeps a name from changing the path's structure: "Action/War" goes out as
    // "Action%2FWar", one segment, and a "?" cannot start the query early.
    return fetchPage(m_api, QStringLiteral("sub/movie/get/genre/") + uriComponent(genreName) + pageQuery(page),
                     QStringLiteral("Failed to fetch movies by genre: "));
}

QCoro::Task<QList<MovieSummary>> Movies::fetchMoviesBySearch(QString query)
{
    const QString failure = QStringLiteral("Failed to search movies: ");
    const OrderedJsonObject body{{QStringLiteral("movie_name"), query}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/movie/search"), body);
    if (!reply.answered()) {
        log(failure + reply.errorText);
        co_return {};
    }
    if (!counts(reply))
        co_return {};
    // movieSummariesFrom would give an empty list for a non-list anyway; this test exists so that
    // the wrong shape is logged and not mistaken for a search without matches.
    if (!reply.data().isArray()) {
        log(failure + QStringLiteral("\"data\" is %1, not a list").arg(jsonTypeName(reply.data())));
        co_return {};
    }
    co_return movieSummariesFrom(reply.data());
}

QCoro::Task<QList<NamedEntry>> Movies::fetchGenres()
{
    const QString failure = QStringLiteral("Failed to fetch genres: ");
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/movie/genre/get"));
    if (!reply.answered()) {
        log(failure + reply.errorText);
        co_return {};
    }
    if (!counts(reply))
        co_return {};
    QString error;
    const auto genres = movieGenresFrom(reply.data(), &error);
    // On failure even the "All Genres" row is absent, so an empty list means the fetch failed,
    // while a service without genres gives one entry.
    if (!genres) {
        log(failure + error);
        co_return {};
    }
    co_return *genres;
}

QCoro::Task<std::optional<MovieDetails>> Movies::movieInfo(qint64 contentId)
{
    // For an id below 1 recordPath has already logged the refusal, so this returns without another
    // line.
    const auto path = recordPath(QStringLiteral("sub/movie/get/"), contentId);
    if (!path)
        co_return {};
    const ApiReply reply = co_await m_api.get(*path);
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching movie info: ") + reply.errorText);
        co_return {};
    }
    // This call and getMovieSource ask only isSuccess(), not the exact 200 that counts() requires.
    // Data that is not an object converts to an empty one, so a refusal, a wrong type and an empty
    // record all end in the same test below.
    const QJsonObject record = reply.isSuccess() ? reply.data().toObject() : QJsonObject();
    if (record.isEmpty())
        co_return std::nullopt;
    co_return movieDetailsFrom(record);
}

QCoro::Task<QList<MovieSource>> Movies::getMovieSource(qint64 contentId)
{
    const auto path = recordPath(QStringLiteral("sub/movie/source/get/"), contentId);
    if (!path)
        co_return {};
    const ApiReply reply = co_await m_api.get(*path);
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching movie sources: ") + reply.errorText);
        co_return {};
    }
    co_return reply.isSuccess() ? movieSourcesFrom(reply.data()) : QList<MovieSource>();
}

AdultMovies::AdultMovies(ApiClient &api) : m_api(api) {}

QCoro::Task<std::optional<MoviePage>> AdultMovies::fetchMovies(qint64 page)
{
    // Same reading and same log text as the main catalogue; only the path differs.
    return fetchPage(m_api, QStringLiteral("sub/adult/movie/get") + pageQuery(page),
                     QStringLiteral("Failed to fetch movies: "));
}
