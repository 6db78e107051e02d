#pragma once

#include "catalog/Highlights.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Grid columns for a window width: 2 below 900 px, else one per 450 px, from 2 to 5.
int highlightColumnCount(qreal windowWidth);

// The highlights grid: page 1 of the service's highlights, each card straight to the
// content gate as live content named "team1 vs team2".
class HighlightScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"team1", "team2", "team1Logo", "team2Logo" (http(s) or ""), "team1Score",
    // "team2Score", "leagues"}.
    Q_PROPERTY(QVariantList highlights READ highlights NOTIFY highlightsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int focusedCard READ focusedCard NOTIFY focusedCardChanged)
public:
    explicit HighlightScreenModel(QObject *parent = nullptr);

    QVariantList highlights() const { return m_rows; }
    bool loading() const { return m_loading; }
    int focusedCard() const { return m_focusedCard; }

    Q_INVOKABLE void start();
    Q_INVOKABLE int columnCount(qreal windowWidth) const { return highlightColumnCount(windowWidth); }
    // A card took the focus; losing it changes nothing.
    Q_INVOKABLE void updateGridFocusedIndex(int index);
    // A card activated: it becomes the focused one and its video goes to the gate.
    Q_INVOKABLE void activate(int index);

signals:
    void highlightsChanged();
    void loadingChanged();
    void focusedCardChanged();

private:
    QCoro::Task<> fetchHighlights();

    Highlights &m_service;
    LatestRequest m_requests; // a later load's highlights win
    QList<HighlightRecord> m_highlights;
    QVariantList m_rows;
    bool m_loading = true;
    int m_focusedCard = -1;
};
