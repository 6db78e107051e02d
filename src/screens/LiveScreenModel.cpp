#include "LiveScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>
#include <QPointer>
#include <QVariantMap>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

} // namespace

LiveScreenModel::LiveScreenModel(QObject *parent) : QObject(parent), m_service(App::instance()->context().football) {}

void LiveScreenModel::start()
{
    fetchFootballLeagues();
    fetchMatchesForLeague(QString());
}

QCoro::Task<> LiveScreenModel::fetchFootballLeagues()
{
    QPointer<LiveScreenModel> self(this);
    const QList<NamedEntry> leagues = co_await m_service.getFootballLeague();
    if (!self)
        co_return;
    m_leagues
        = {QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("All Matches")}}};
    for (const NamedEntry &league : leagues)
        m_leagues.append(QVariantMap{{QStringLiteral("id"), league.id}, {QStringLiteral("name"), league.name}});
    m_leagueLoading = false;
    emit leaguesChanged();
}

QCoro::Task<> LiveScreenModel::fetchMatchesForLeague(QString leagueId)
{
    QPointer<LiveScreenModel> self(this);
    const LatestRequest::Ticket ticket = m_matchRequests.take();
    log(QStringLiteral("Fetching matches for league: ") + leagueId);
    m_matchLoading = true;
    m_matches.clear();
    emit matchesChanged();

    QString leagueName;
    if (!leagueId.isEmpty()) {
        for (const QVariant &league : std::as_const(m_leagues)) {
            const QVariantMap entry = league.toMap();
            if (entry.value(QStringLiteral("id")).toString() == leagueId) {
                leagueName = entry.value(QStringLiteral("name")).toString();
                break;
            }
        }
    }
    const QList<MatchRecord> records = co_await m_service.getFootballMatchesByLeague(leagueName);
    if (!self || !m_matchRequests.holds(ticket))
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

void LiveScreenModel::chooseLeague(int index)
{
    if (index < 0 || index >= m_leagues.size())
        return;
    updateFocusedIndex(index);
    fetchMatchesForLeague(m_leagues.at(index).toMap().value(QStringLiteral("id")).toString());
}

void LiveScreenModel::updateFocusedIndex(int index)
{
    if (m_highlightedLeague == index)
        return;
    m_highlightedLeague = index;
    emit highlightedLeagueChanged();
}

void LiveScreenModel::updateGridFocusedIndex(int index)
{
    if (m_focusedCard == index)
        return;
    m_focusedCard = index;
    emit focusedCardChanged();
}
