/*
 * Tracks which page of a list was asked for and lets an answer into the shared GridItems only
 * while its ticket is the newest. Each start records the page and sets a flag through set(), which
 * notifies once per real change; the matching arrival or failure clears it. A start must therefore
 * come before its answer, since the number asked for decides between replacing, appending and
 * ending the paging.
 */
#include "GridPaging.h"

#include "base/AssignNotified.h"

#include <QDebug>

GridPaging::GridPaging(GridItems &items, Trigger trigger, QObject *parent)
    : QObject(parent), m_items(items), m_trigger(trigger)
{}

void GridPaging::set(int currentPage, int lastPage, bool loading, bool loadingMore, bool failed)
{
    if (currentPage == m_currentPage && lastPage == m_lastPage && loading == m_loading && loadingMore == m_loadingMore
        && failed == m_failed)
        return;
    m_currentPage = currentPage;
    m_lastPage = lastPage;
    m_loading = loading;
    m_loadingMore = loadingMore;
    m_failed = failed;
    emit changed();
}

void GridPaging::setHeld(bool held) { assignNotified(m_held, held, this, &GridPaging::changed); }

GridPaging::Ticket GridPaging::startPage(int page)
{
    m_askedPage = page;
    set(m_currentPage, m_lastPage, page <= 1, page > 1, page > 1 && m_failed);
    return m_requests.take();
}

GridPaging::Ticket GridPaging::startUnpaged()
{
    // Zero counts as fresh in failed(), so a search that fails sets the failed flag just as page 1
    // does.
    m_askedPage = 0;
    set(m_currentPage, m_lastPage, true, false);
    return m_requests.take();
}

void GridPaging::pageArrived(Ticket ticket, const QList<QVariantMap> &records, int currentPage, int lastPage)
{
    if (!m_requests.holds(ticket))
        return;
    const bool fresh = m_askedPage <= 1;
    const bool asked = currentPage == m_askedPage;
    if (fresh)
        m_items.replace(records);
    else if (asked)
        m_items.append(records);
    if (asked) {
        set(currentPage, lastPage, false, false);
        return;
    }
    // Paging on from a page numbered otherwise would show records twice or skip some.
    qInfo().noquote() << QStringLiteral("Asked for page %1, the answer is page %2: no further pages")
                             .arg(m_askedPage)
                             .arg(currentPage);
    // Equal numbers make moreToCome() false: at page 3 of 10, asking for 4 and getting 3 leaves 3
    // of 3.
    const int reached = fresh ? 1 : m_currentPage;
    set(reached, reached, false, false);
}

void GridPaging::unpagedArrived(Ticket ticket, const QList<QVariantMap> &records)
{
    if (!m_requests.holds(ticket))
        return;
    m_items.replace(records);
    set(m_currentPage, m_lastPage, false, false);
}

void GridPaging::failed(Ticket ticket)
{
    if (m_requests.holds(ticket))
        set(m_currentPage, m_lastPage, false, false, m_askedPage <= 1 || m_failed);
}

void GridPaging::retry()
{
    if (m_again)
        m_again();
}

int GridPaging::nextPageFor(qreal offset, qreal maxOffset)
{
    if (!moreToCome() || m_loading || m_loadingMore)
        return 0;
    // With a maximum offset of 1000, 799 is too early and 800 asks.
    if (m_trigger == Trigger::NearEnd && offset < maxOffset - kNearEndDistance)
        return 0;
    const int page = m_currentPage + 1;
    // Sets the loading-more flag before returning, so the next scroll movement gets 0.
    startPage(page);
    return page;
}
