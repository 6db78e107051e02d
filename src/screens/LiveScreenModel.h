#pragma once

#include "catalog/Football.h"
#include "text/KickOffTime.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The live football browser: a column of leagues ("All Matches" first) filtering a grid of
// match cards. Matches are asked for by the league's name, not its id.
class LiveScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"id": text, "name"}.
    Q_PROPERTY(QVariantList leagues READ leagues NOTIFY leaguesChanged)
    // Each as {"id": number or -1, "team1", "team2", "team1Logo", "team2Logo" (http(s) or ""),
    // "kickOff" (formatted), "leagues", "featured": bool}.
    Q_PROPERTY(QVariantList matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(int highlightedLeague READ highlightedLeague NOTIFY highlightedLeagueChanged)
    Q_PROPERTY(int focusedCard READ focusedCard NOTIFY focusedCardChanged)
    Q_PROPERTY(bool leagueLoading READ leagueLoading NOTIFY leaguesChanged)
    Q_PROPERTY(bool matchLoading READ matchLoading NOTIFY matchesChanged)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY matchesChanged)
public:
    explicit LiveScreenModel(QObject *parent = nullptr);

    QVariantList leagues() const { return m_leagues; }
    QVariantList matches() const { return m_matches; }
    int highlightedLeague() const { return m_highlightedLeague; }
    int focusedCard() const { return m_focusedCard; }
    bool leagueLoading() const { return m_leagueLoading; }
    bool matchLoading() const { return m_matchLoading; }
    bool noMatch() const { return m_noMatch; }

    // The leagues and every league's matches, side by side, when the screen opens.
    Q_INVOKABLE void start();
    // A league row activated: its matches replace the grid.
    Q_INVOKABLE void chooseLeague(int index);
    // A league row took the focus: it is drawn as the chosen one; nothing loads.
    Q_INVOKABLE void updateFocusedIndex(int index);
    // A card took the focus (its index) or lost it (-1).
    Q_INVOKABLE void updateGridFocusedIndex(int index);

signals:
    void leaguesChanged();
    void matchesChanged();
    void highlightedLeagueChanged();
    void focusedCardChanged();

private:
    QCoro::Task<> fetchFootballLeagues();
    QCoro::Task<> fetchMatchesForLeague(QString leagueId);

    Football &m_service;
    LatestRequest m_matchRequests; // the matches of the newest league chosen win
    QVariantList m_leagues;
    QVariantList m_matches;
    int m_highlightedLeague = -1;
    int m_focusedCard = -1;
    bool m_leagueLoading = true;
    bool m_matchLoading = true;
    bool m_noMatch = true;
};
