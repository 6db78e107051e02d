#pragma once

#include "FootballRecords.h"
#include "RecordFields.h"

#include <QCoroTask>

class ApiClient;

// Live football: the leagues, the matches of one league (asked for by its name) and the
// sources of one match. None of them fails towards its caller: every failure is logged
// and gives an empty list. Calls without time-outs.
class Football
{
public:
    explicit Football(ApiClient &api);

    QCoro::Task<QList<NamedEntry>> getFootballLeague();
    // "" for the matches of every league.
    QCoro::Task<QList<MatchRecord>> getFootballMatchesByLeague(QString leagueName);
    QCoro::Task<QList<FootballSource>> fetchFootballSources(qint64 matchId);

private:
    ApiClient &m_api;
};
