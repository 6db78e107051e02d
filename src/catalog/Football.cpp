#include "Football.h"

#include "service/ApiClient.h"

#include <QDebug>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }
} // namespace

Football::Football(ApiClient &api) : m_api(api) {}

QCoro::Task<QList<NamedEntry>> Football::getFootballLeague()
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/live/football/league/get"));
    // Without time-outs on these calls, a failure is a refused connection, a status outside
    // 2xx (named in errorText) or a body that is not JSON.
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching football leagues: ") + reply.errorText);
        co_return {};
    }
    if (!reply.isSuccess()) {
        log(QStringLiteral("Error fetching football leagues: ") + reply.message());
        co_return {};
    }
    co_return namedEntriesFrom(reply.data());
}

QCoro::Task<QList<MatchRecord>> Football::getFootballMatchesByLeague(QString leagueName)
{
    const QString path = QStringLiteral("sub/live/football/get/") + leaguePathSegment(leagueName);
    const ApiReply reply = co_await m_api.get(path);
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching matches for ") + leagueName + QStringLiteral(": ") + reply.errorText);
        co_return {};
    }
    if (!reply.isSuccess()) {
        log(QStringLiteral("Error fetching matches: ") + reply.message());
        co_return {};
    }
    co_return matchRecordsFrom(reply.data());
}

QCoro::Task<QList<FootballSource>> Football::fetchFootballSources(qint64 matchId)
{
    const auto path = recordPath(QStringLiteral("sub/live/football/source/get/"), matchId);
    if (!path)
        co_return {};
    const ApiReply reply = co_await m_api.get(*path);
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching sources: ") + reply.errorText);
        co_return {};
    }
    // The envelope's "status" is not looked at here: a 200 with a list is enough.
    if (reply.httpStatus != 200)
        co_return {};
    co_return footballSourcesFrom(reply.data());
}
