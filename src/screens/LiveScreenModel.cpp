#include "LiveScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

} // namespace

LiveScreenModel::LiveScreenModel(QObject *parent)
    : CategoryBrowserModel(-1, parent), m_service(App::instance()->context().football)
{}

QCoro::Task<> LiveScreenModel::fetchFootballLeagues()
{
    QPointer<LiveScreenModel> self(this);
    const QList<NamedEntry> leagues = co_await m_service.getFootballLeague();
    if (!self)
        co_return;
    m_leagueLoading = false;
    setCategories(QStringLiteral("All Matches"), leagues);
}

QCoro::Task<> LiveScreenModel::fetchMatchesForLeague(QString leagueId)
{
    QPointer<LiveScreenModel> self(this);
    const LatestRequest::Ticket ticket = m_gridRequests.take();
    log(QStringLiteral("Fetching matches for league: ") + leagueId);
    m_matchLoading = true;
    m_matches.clear();
    emit matchesChanged();

    QString leagueName;
    if (!leagueId.isEmpty()) {
        for (const QVariant &league : categories()) {
            const QVariantMap entry = league.toMap();
            if (entry.value(QStringLiteral("id")).toString() == leagueId) {
                leagueName = entry.value(QStringLiteral("name")).toString();
                break;
            }
        }
    }
    const QList<MatchRecord> records = co_await m_service.getFootballMatchesByLeague(leagueName);
    if (!self || !m_gridRequests.holds(ticket))
        co_return;
    m_matches.clear();
    for (const MatchRecord &match : records)
        m_matches.append(QVariantMap{{QStringLiteral("id"), match.id.value_or(-1)},
                                     {QStringLiteral("team1"), match.team1},
                                     {QStringLiteral("team2"), match.team2},
                                     {QStringLiteral("team1Logo"), webAddress(match.team1Logo)},
                                     {QStringLiteral("team2Logo"), webAddress(match.team2Logo)},
                                     {QStringLiteral("kickOff"), formatKickOffTime(match.matchTime)},
                                     {QStringLiteral("leagues"), match.leagues},
                                     {QStringLiteral("featured"), match.featured}});
    m_matchLoading = false;
    m_noMatch = m_matches.isEmpty();
    emit matchesChanged();
}
