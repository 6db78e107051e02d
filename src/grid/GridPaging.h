#pragma once

#include "GridItems.h"
#include "LatestRequest.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The paging state of a catalogue grid, the rule that asks for its next page while the
// user scrolls, and the only way answers reach the grid's items. The screen's view-model
// owns one over its GridItems, takes a ticket when a request starts, hands the answer or
// failure back with that ticket, and answers the page that nextPageFor() grants.
//
// The latest request wins: the answer or failure of a request that a later one superseded
// changes nothing (no list replaced, no page appended, no flag cleared). The flags change
// synchronously when a request starts, before anything is awaited: the scroll listener
// fires many times while one page is out and must not ask for it twice.
class GridPaging : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a screen's view-model")
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int lastPage READ lastPage NOTIFY changed)
    // A fresh list (page 1, a search, a genre change) is being loaded.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A later page is being loaded.
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    // The screen's own reason not to page now, e.g. a search result shown.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY changed)
    // Pages are left to ask for: the list shown is paged (not held) and its last page is not in.
    Q_PROPERTY(bool moreToCome READ moreToCome NOTIFY changed)
    // The newest fresh list could not be loaded (its request failed); the next fresh
    // request clears it. The screen then says so and offers to try again.
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
public:
    enum class Trigger {
        NearEnd,     // the offset is within kNearEndDistance of the maximum offset
        AnyMovement, // every scroll movement
    };
    Q_ENUM(Trigger)

    static constexpr qreal kNearEndDistance = 200;

    using Ticket = LatestRequest::Ticket;

    explicit GridPaging(GridItems &items, Trigger trigger = Trigger::NearEnd, QObject *parent = nullptr);

    int currentPage() const { return m_currentPage; }
    int lastPage() const { return m_lastPage; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool held() const { return m_held; }
    bool moreToCome() const { return !m_held && m_currentPage < m_lastPage; }
    bool hasFailed() const { return m_failed; }
    void setHeld(bool held);
    Trigger trigger() const { return m_trigger; }

    // A request for `page` starts: page 1 sets the loading flag, a later page the
    // loading-more flag, and the other flag is cleared.
    Ticket startPage(int page);
    // A fresh list that has no pages starts (a search): the loading flag is set and the
    // loading-more flag cleared (a page still out is superseded); the page numbers stay
    // those of the last paged list.
    Ticket startUnpaged();
    // The page of `ticket` answered with `records`, numbered `currentPage` of `lastPage`:
    // page 1 replaces the items, a later page is appended only when it is the page asked
    // for. A later page numbered otherwise (repeated, backwards, skipped) is not shown and
    // ends the paging of this list; page 1 numbered otherwise is shown as the only page.
    // Both flags are cleared.
    void pageArrived(Ticket ticket, const QList<QVariantMap> &records, int currentPage, int lastPage);
    // The unpaged list of `ticket` answered: it replaces the items, the loading flag is cleared.
    void unpagedArrived(Ticket ticket, const QList<QVariantMap> &records);
    // The request of `ticket` failed: the items stay, both flags are cleared and the page
    // numbers stay, so a failed page is asked for again on the next scroll that satisfies
    // the rule. A fresh list failing sets `failed`.
    void failed(Ticket ticket);

    // How the screen's view-model asks for its newest fresh list again, for `retry`.
    void rememberFresh(std::function<void()> again) { m_again = std::move(again); }
    // After `failed`: the newest fresh list is asked for again (nothing before any).
    Q_INVOKABLE void retry();

    // The rule for one scroll movement of the grid (offset and maximum offset in pixels
    // from the top of the content): the page to request now, with the loading-more flag
    // already set, or 0 for none. None while either flag is set, while held, or once the
    // last page is in.
    Q_INVOKABLE int nextPageFor(qreal offset, qreal maxOffset);

signals:
    void changed();

private:
    void set(int currentPage, int lastPage, bool loading, bool loadingMore, bool failed = false);

    GridItems &m_items;
    Trigger m_trigger;
    LatestRequest m_requests;
    int m_askedPage = 0; // of the newest request; 0 for an unpaged list
    int m_currentPage = 1;
    int m_lastPage = 1;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_held = false;
    bool m_failed = false;
    std::function<void()> m_again;
};
