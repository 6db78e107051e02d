#pragma once

#include "CategoryBrowserModel.h"
#include "catalog/Football.h"
#include "text/KickOffTime.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The live football browser: a column of leagues ("All Matches" first) filtering a grid of
// match cards. Matches are asked for by the league's name, not its id.
class LiveScreenModel : public CategoryBrowserModel
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"id": text, "name"}.
    Q_PROPERTY(QVariantList leagues READ categories NOTIFY categoriesChanged)
    // Each as {"id": number or -1, "team1", "team2", "team1Logo", "team2Logo" (http(s) or ""),
    // "kickOff" (formatted), "leagues", "featured": bool}.
    Q_PROPERTY(QVariantList matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(int highlightedLeague READ highlightedCategory NOTIFY highlightedCategoryChanged)
    Q_PROPERTY(int focusedCard READ focusedCard NOTIFY focusedCardChanged)
    Q_PROPERTY(bool leagueLoading READ leagueLoading NOTIFY categoriesChanged)
    Q_PROPERTY(bool matchLoading READ matchLoading NOTIFY matchesChanged)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY matchesChanged)
public:
    explicit LiveScreenModel(QObject *parent = nullptr);

    QVariantList matches() const { return m_matches; }
    bool leagueLoading() const { return m_leagueLoading; }
    bool matchLoading() const { return m_matchLoading; }
    bool noMatch() const { return m_noMatch; }

    // A league row activated: its matches replace the grid.
    Q_INVOKABLE void chooseLeague(int index) { chooseCategoryAt(index); }

signals:
    void matchesChanged();

private:
    void fetchColumn() override { fetchFootballLeagues(); }
    void fetchGrid(const QString &leagueId) override { fetchMatchesForLeague(leagueId); }
    QCoro::Task<> fetchFootballLeagues();
    QCoro::Task<> fetchMatchesForLeague(QString leagueId);

    Football &m_service;
    QVariantList m_matches;
    bool m_leagueLoading = true;
    bool m_matchLoading = true;
    bool m_noMatch = true;
};
