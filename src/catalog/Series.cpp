/*
 * Sends the series requests to the service and turns each answer into records. A reply first goes
 * through check(), which sorts it into Listed, Refused or Failed, then, where a list is due,
 * through expectList(), which turns a payload of another shape into Failed. The catalogue, search
 * and genre calls pass that outcome on to their caller; the details calls log it and reduce it to
 * nothing or an empty list. The client and the store are held by reference, so both must outlive
 * the Series object.
 */
#include "Series.h"

#include "WatchedEpisodes.h"
#include "service/ApiClient.h"
#include "store/SecureStore.h"

#include <QDebug>

#include <limits>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

// What an answer came to before its payload is read. The catalogue calls count only HTTP
// 200; the details calls take any 2xx.
struct Checked {
    SeriesOutcome outcome = SeriesOutcome::Failed;
    QString problem; // the failure, or the service's "message" of a refusal
    // Filled only for Listed. Otherwise it is null, which reads as an empty object or array, so
    // later steps need no branch of their own for a refusal.
    QJsonValue data;
};

Checked check(const ApiReply &reply, bool only200)
{
    // Tested first: without an answer there is no status or message to judge, only the error text.
    if (!reply.answered())
        return {SeriesOutcome::Failed, reply.errorText, {}};
    // A success sent with HTTP 201 is therefore Refused for the catalogue calls and Listed for the
    // details calls.
    if ((only200 && reply.httpStatus != 200) || !reply.isSuccess())
        return {SeriesOutcome::Refused, reply.message(), {}};
    return {SeriesOutcome::Listed, {}, reply.data()};
}

// A payload of the wrong shape is a failed request, not an empty list.
Checked expectList(Checked answer, const QJsonValue &list, const char *where)
{
    // Only a Listed answer is tested. A refusal carries no data, and testing it too would replace
    // its outcome and the service's message with a complaint about the shape.
    if (answer.outcome == SeriesOutcome::Listed && !list.isArray())
        return {SeriesOutcome::Failed,
                QStringLiteral("%1 is %2, not a list").arg(QLatin1String(where), jsonTypeName(list)),
                {}};
    return answer;
}

int pageNumber(const QJsonObject &data, const char *key)
{
    // The upper bound is tested before the cast: 3000000000 is a whole number above 0 but exceeds
    // an int, and gives 1 rather than whatever the narrowing would leave.
    const auto number = wholeNumberField(data, key);
    return number && *number > 0 && *number <= std::numeric_limits<int>::max() ? static_cast<int>(*number) : 1;
}
} // namespace

SeriesPages seriesPagesFrom(const QJsonObject &page)
{
    // An answer with neither number reads as page 1 of 1, which leaves no further page to ask for.
    return {pageNumber(page, "current_page"), pageNumber(page, "last_page")};
}

Series::Series(ApiClient &api, SecureStore &store) : m_api(api), m_store(store) {}

QCoro::Task<SeriesList> Series::fetchPage(QString path, QString failureLine)
{
    Checked answer = check(co_await m_api.get(path), true);
    // A paged answer nests its list: the outer "data" is an object with the page numbers and an
    // inner "data" list. If the outer one is not an object, this gives an empty object, the inner
    // list is not found and expectList() reports a failure.
    const QJsonObject page = answer.data.toObject();
    answer = expectList(answer, page.value(QLatin1String("data")), "\"data\".\"data\"");
    // A refusal is not logged here; the caller learns of it from the outcome alone.
    if (answer.outcome == SeriesOutcome::Failed)
        log(failureLine + answer.problem);
    if (answer.outcome != SeriesOutcome::Listed)
        co_return {answer.outcome, {}, std::nullopt};
    co_return {SeriesOutcome::Listed, serieSummariesFrom(pageObjectsIn(page)), seriesPagesFrom(page)};
}

QCoro::Task<SeriesList> Series::fetchSeries(int page)
{
    // No coroutine itself: it hands on the task of fetchPage(), which takes its strings by value
    // because they must survive the wait for the answer.
    return fetchPage(QStringLiteral("sub/serie/get?page=") + QString::number(page),
                     QStringLiteral("Error fetching series: "));
}

QCoro::Task<SeriesList> Series::fetchSeriesByGenre(QString genreName, int page)
{
    // Encoding keeps a "/" or "?" in a genre name from splitting the path or starting the query
    // early. The log line keeps the readable name.
    return fetchPage(QStringLiteral("sub/serie/get/genre/") + uriComponent(genreName) + QStringLiteral("?page=")
                         + QString::number(page),
                     QStringLiteral("Error fetching series of genre ") + genreName + QStringLiteral(": "));
}

QCoro::Task<SeriesList> Series::fetchSeriesBySearch(QString query)
{
    const OrderedJsonObject body{{QStringLiteral("title"), query}};
    Checked answer = check(co_await m_api.post(QStringLiteral("sub/serie/search"), body), true);
    // Unlike a catalogue page, a search answer has its list directly in "data", hence no page
    // numbers.
    answer = expectList(answer, answer.data, "\"data\"");
    if (answer.outcome == SeriesOutcome::Failed)
        log(QStringLiteral("Error searching series: ") + answer.problem);
    co_return {answer.outcome, serieSummariesFrom(objectsIn(answer.data)), std::nullopt};
}

QCoro::Task<GenreList> Series::fetchGenres()
{
    Checked answer = check(co_await m_api.get(QStringLiteral("sub/serie/genre/get")), true);
    answer = expectList(answer, answer.data, "\"data\"");
    if (answer.outcome == SeriesOutcome::Failed)
        log(QStringLiteral("Failed to fetch genres: ") + answer.problem);
    co_return {answer.outcome, genresFrom(answer.data)};
}

QCoro::Task<std::optional<SerieDetails>> Series::serieInfo(qint64 serieId)
{
    const auto path = recordPath(QStringLiteral("sub/serie/get/"), serieId);
    if (!path)
        co_return std::nullopt;
    const Checked answer = check(co_await m_api.post(*path, std::nullopt), false);
    // Refusals are logged here as well, because the caller gets the same empty optional for both
    // and cannot tell them apart.
    if (answer.outcome == SeriesOutcome::Failed)
        log(QStringLiteral("Error fetching serie details: ") + answer.problem);
    else if (answer.outcome == SeriesOutcome::Refused)
        log(QStringLiteral("Failed to fetch serie details: ") + answer.problem);
    const QJsonObject record = answer.data.toObject();
    // The payload is one object, so expectList() does not apply. A null, a list or an empty object
    // all end up as an empty record and count as no such series, without a log line.
    if (answer.outcome != SeriesOutcome::Listed || record.isEmpty())
        co_return std::nullopt;
    co_return SerieDetails::fromJson(record);
}

namespace {
// The "data" list of the seasons, episodes or sources a record's id names, or nothing: no
// request without a usable id, and a failed or refused answer logged.
QCoro::Task<QJsonValue> listById(ApiClient &api, QString pathPrefix, qint64 id, QString what)
{
    const auto path = recordPath(pathPrefix, id);
    if (!path)
        co_return QJsonValue();
    const ApiReply reply = co_await api.get(*path);
    const Checked answer = expectList(check(reply, false), reply.data(), "\"data\"");
    if (answer.outcome == SeriesOutcome::Failed)
        log(QStringLiteral("Error fetching ") + what + QStringLiteral(": ") + answer.problem);
    else if (answer.outcome == SeriesOutcome::Refused)
        log(QStringLiteral("Failed to fetch ") + what + QStringLiteral(": ") + answer.problem);
    // Null unless the answer was a list, so the three callers below can convert it without looking
    // at the outcome.
    co_return answer.data;
}
} // namespace

QCoro::Task<QList<SeasonRecord>> Series::getSeason(qint64 serieId)
{
    co_return seasonRecordsFrom(
        co_await listById(m_api, QStringLiteral("sub/serie/season/get/"), serieId, QStringLiteral("seasons")));
}

QCoro::Task<QList<EpisodeRecord>> Series::getEpisode(qint64 seasonId)
{
    co_return episodeRecordsFrom(
        co_await listById(m_api, QStringLiteral("sub/serie/episode/get/"), seasonId, QStringLiteral("episodes")));
}

QCoro::Task<QList<EpisodeSource>> Series::getEpisodeSource(qint64 episodeId)
{
    co_return episodeSourcesFrom(co_await listById(m_api, QStringLiteral("sub/serie/episode/source/get/"), episodeId,
                                                   QStringLiteral("episode sources")));
}

QCoro::Task<QStringList> Series::getWatchedEpisode()
{
    const auto email = m_store.value(QStringLiteral("email"));
    // There is no early return for a missing e-mail: the request goes out in that case too.
    const OrderedJsonObject body{{QStringLiteral("user_email"), textOrNull(email)}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/watched/get"), body);
    const Checked answer = expectList(check(reply, false), reply.data(), "\"data\"");
    if (answer.outcome == SeriesOutcome::Refused) {
        log(QStringLiteral("Failed to get episode watch history."));
        log(QStringLiteral("Error: ") + answer.problem);
    } else if (answer.outcome == SeriesOutcome::Failed) {
        log(QStringLiteral("Error occurred while getting episode watch history: ") + answer.problem);
    }
    co_return watchedKeysFrom(answer.data);
}
