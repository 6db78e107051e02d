#include "LiveScreenModel.h"

#include "app/App.h"
#include "app/AppContext.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <optional>

namespace {
void log(const QString &line)
{
    qInfo().noquote() << line;
}

// Calendar fields as written, read the lenient way: values beyond their range roll over
// (minute 75 is the next hour's 15), as the service's own tools write and read them.
QDateTime wallClock(int year, int month, int day, int hour, int minute, int second)
{
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return {};
    const QDate date = first.addMonths(month - 1).addDays(day - 1);
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second);
}

// "yyyy-MM-dd HH:mm:ss", else "yyyy-MM-dd HH:mm"; text after the pattern is ignored.
std::optional<QDateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression withSeconds(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{1,2}):(\\d{1,2})"));
    static const QRegularExpression withoutSeconds(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{1,2})"));
    for (const QRegularExpression *pattern : {&withSeconds, &withoutSeconds}) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (!match.hasMatch())
            continue;
        auto field = [&match](int n) { return n <= match.lastCapturedIndex() ? match.captured(n).toInt() : 0; };
        const QDateTime value = wallClock(field(1), field(2), field(3), field(4), field(5), field(6));
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}

// "H:m:s" as that time of day on 1 January 2000.
std::optional<QDateTime> parseTimeOfDay(const QStringList &parts)
{
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return wallClock(2000, 1, 1, numbers[0], numbers[1], numbers[2]);
}
} // namespace

QString LiveScreenModel::formatTime(const QString &matchTime, bool twoDigitHour)
{
    if (matchTime.isEmpty())
        return QStringLiteral("N/A");
    std::optional<QDateTime> wall;
    if (matchTime.contains(QLatin1Char(' '))) {
        wall = parseDateTime(matchTime);
    } else {
        const QStringList parts = matchTime.split(QLatin1Char(':'));
        if (parts.size() != 3)
            return matchTime;
        wall = parseTimeOfDay(parts);
    }
    if (!wall) {
        log(QStringLiteral("Error parsing time: FormatException: Trying to read a date and time from ") + matchTime);
        return matchTime;
    }
    // The fields are a wall-clock time at UTC+06:30; on a machine in that zone they are shown
    // as written, elsewhere as the same instant in the machine's zone.
    QDateTime shown = *wall;
    if (QDateTime::currentDateTime().offsetFromUtc() != kServiceOffsetSeconds)
        shown = wall->addSecs(-kServiceOffsetSeconds).toLocalTime();
    return QLocale::c().toString(shown, twoDigitHour ? QStringLiteral("hh:mm AP") : QStringLiteral("h:mm AP"));
}

LiveScreenModel::LiveScreenModel(QObject *parent) : QObject(parent), m_service(App::instance()->context().api) {}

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
    m_leagues = {QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("All Matches")}}};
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
                                     {QStringLiteral("kickOff"), formatTime(match.matchTime)},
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
