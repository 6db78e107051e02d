#include "HighlightScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "catalog/RecordFields.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

int highlightColumnCount(qreal windowWidth)
{
    if (windowWidth < 900)
        return 2;
    // 1920 / 450 is about 4.27, which gives 4 columns; 2700 gives 6, held to 5.
    return std::clamp(static_cast<int>(std::floor(windowWidth / 450)), 2, 5);
}

HighlightScreenModel::HighlightScreenModel(QObject *parent)
    : QObject(parent), m_service(App::instance()->context().highlights)
{}

void HighlightScreenModel::start() { fetchHighlights(); }

QCoro::Task<> HighlightScreenModel::fetchHighlights()
{
    QPointer<HighlightScreenModel> self(this);
    const LatestRequest::Ticket ticket = m_requests.take();
    const QList<HighlightRecord> records = co_await m_service.fetchHighlights();
    if (!self || !m_requests.holds(ticket))
        co_return;
    m_highlights = records;
    m_rows.clear();
    for (const HighlightRecord &h : m_highlights)
        m_rows.append(QVariantMap{{QStringLiteral("team1"), h.team1},
                                  {QStringLiteral("team2"), h.team2},
                                  {QStringLiteral("team1Logo"), webAddress(h.team1Logo)},
                                  {QStringLiteral("team2Logo"), webAddress(h.team2Logo)},
                                  {QStringLiteral("team1Score"), h.team1Score},
                                  {QStringLiteral("team2Score"), h.team2Score},
                                  {QStringLiteral("leagues"), h.leagues}});
    // The rows are announced before loading ends, so the view has its cards when it hears that
    // loading is over.
    emit highlightsChanged();
    m_loading = false;
    emit loadingChanged();
}

void HighlightScreenModel::updateGridFocusedIndex(int index)
{
    assignNotified(m_focusedCard, index, this, &HighlightScreenModel::focusedCardChanged);
}

void HighlightScreenModel::activate(int index)
{
    // at() needs an index within the list; before the first answer the list is empty and any index
    // is ignored.
    if (index < 0 || index >= m_highlights.size())
        return;
    updateGridFocusedIndex(index);
    const HighlightRecord &h = m_highlights.at(index);
    App::instance()->checkAndGo(h.header, h.team1 + QStringLiteral(" vs ") + h.team2, h.sourceType,
                                QStringLiteral("live"), h.sourceUrl);
}
