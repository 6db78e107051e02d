/*
 * Decides when a scrolling grid needs its next page and tracks the load in progress. nextPageFor()
 * names the page and marks it as loading; the caller then reports back through pageArrived() or
 * pageFailed(), which lets another page be asked for.
 */
#include "GridPaging.h"

GridPaging::GridPaging(Trigger trigger, QObject *parent) : QObject(parent), m_trigger(trigger) {}

void GridPaging::set(int currentPage, int lastPage, bool loading, bool loadingMore)
{
    if (currentPage == m_currentPage && lastPage == m_lastPage && loading == m_loading
        && loadingMore == m_loadingMore)
        return;
    m_currentPage = currentPage;
    m_lastPage = lastPage;
    m_loading = loading;
    m_loadingMore = loadingMore;
    emit changed();
}

void GridPaging::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit changed();
}

void GridPaging::startPage(int page)
{
    set(m_currentPage, m_lastPage, page <= 1, page > 1);
}

void GridPaging::startUnpaged()
{
    set(m_currentPage, m_lastPage, true, m_loadingMore);
}

void GridPaging::pageArrived(int currentPage, int lastPage)
{
    set(currentPage, lastPage, false, false);
}

void GridPaging::unpagedDone()
{
    set(m_currentPage, m_lastPage, false, m_loadingMore);
}

// The page number stays, so nextPageFor() can offer the same page again.
void GridPaging::pageFailed()
{
    set(m_currentPage, m_lastPage, false, false);
}

int GridPaging::nextPageFor(qreal offset, qreal maxOffset)
{
    if (m_held || m_loading || m_loadingMore || m_currentPage >= m_lastPage)
        return 0;
    if (m_trigger == Trigger::NearEnd && offset < maxOffset - m_nearEndDistance)
        return 0;
    const int page = m_currentPage + 1;
    // Marked before returning, so that a further scroll event gets 0: from page 2 of 5 the first
    // call returns 3, the second 0.
    startPage(page);
    return page;
}
