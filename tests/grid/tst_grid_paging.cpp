// Paging of the catalogue grids: the next page is asked for once per page, never past the
// last page, never while a list loads or the screen holds paging; a failed page is asked
// for again. A fresh list resets the items, a later page only inserts rows. Only the newest
// request's answer counts, and a page is appended only with the number asked for.
#include "grid/GridItems.h"
#include "grid/GridPaging.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Near the end of a grid whose maximum offset is 2000.
constexpr qreal kMax = 2000;
constexpr qreal kNearEnd = kMax - 200;

QList<QVariantMap> records(int first, int count)
{
    QList<QVariantMap> list;
    for (int i = first; i < first + count; ++i)
        list.append({{"id", i}, {"name", QString("Movie %1").arg(i)}});
    return list;
}
} // namespace

class TestGridPaging : public QObject
{
    Q_OBJECT
    GridItems items;

    // Page 1 of `lastPage` shown, 20 records.
    void showFirstPage(GridPaging &paging, int lastPage)
    {
        paging.pageArrived(paging.startPage(1), records(0, 20), 1, lastPage);
    }

private slots:
    void init() { items.clear(); }

    // Page 1 of 3 is shown; scrolling to the end asks for 2, then (after 2) for 3, then nothing.
    void eachPageIsAskedForOnce()
    {
        GridPaging paging(items);
        const GridPaging::Ticket first = paging.startPage(1);
        QVERIFY(paging.loading());
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0); // page 1 is still loading
        paging.pageArrived(first, records(0, 20), 1, 3);

        QCOMPARE(paging.nextPageFor(kNearEnd, kMax), 2);
        QVERIFY(paging.loadingMore()); // set before the screen even starts its request
        for (qreal offset = kNearEnd; offset <= kMax; offset += 10)
            QCOMPARE(paging.nextPageFor(offset, kMax), 0);
        const GridPaging::Ticket second = paging.startPage(2); // the screen's own request sets the same flags again
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0);
        paging.pageArrived(second, records(20, 20), 2, 3);
        QVERIFY(!paging.loadingMore());

        QCOMPARE(paging.nextPageFor(kMax, kMax), 3);
        paging.pageArrived(paging.startPage(3), records(40, 5), 3, 3);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0); // the last page is in
        QCOMPARE(paging.currentPage(), 3);
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(items.count(), 45);
    }

    void rule_data()
    {
        QTest::addColumn<GridPaging::Trigger>("trigger");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<int>("page");
        const auto nearEnd = GridPaging::Trigger::NearEnd;
        const auto any = GridPaging::Trigger::AnyMovement;
        QTest::newRow("exactly 200 before the end") << nearEnd << false << false << kMax - 200 << 2;
        QTest::newRow("201 before the end") << nearEnd << false << false << kMax - 201 << 0;
        QTest::newRow("at the end") << nearEnd << false << false << kMax << 2;
        QTest::newRow("held (a search result)") << nearEnd << true << false << kMax << 0;
        QTest::newRow("a fresh list loading") << nearEnd << false << true << kMax << 0;
        QTest::newRow("any movement, top of the grid") << any << false << false << 1.0 << 2;
        QTest::newRow("any movement, held") << any << true << false << 1.0 << 0;
        QTest::newRow("any movement, loading") << any << false << true << 1.0 << 0;
    }
    void rule()
    {
        QFETCH(GridPaging::Trigger, trigger);
        QFETCH(bool, held);
        QFETCH(bool, loading);
        QFETCH(qreal, offset);
        QFETCH(int, page);
        GridPaging paging(items, trigger);
        showFirstPage(paging, 4);
        paging.setHeld(held);
        if (loading)
            paging.startUnpaged();
        QCOMPARE(paging.nextPageFor(offset, kMax), page);
        QCOMPARE(paging.loadingMore(), page > 0);
    }

    // A grid shorter than its view (maximum offset below 0) is at its end.
    void shortGridIsAtItsEnd()
    {
        GridPaging paging(items);
        showFirstPage(paging, 2);
        QCOMPARE(paging.nextPageFor(0, -300), 2);
    }

    void failedPageIsAskedForAgain()
    {
        GridPaging paging(items);
        showFirstPage(paging, 5);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 2);
        paging.failed(paging.startPage(2));
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(items.count(), 20);
        QCOMPARE(paging.currentPage(), 1);
        QCOMPARE(paging.lastPage(), 5);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 2);
    }

    // Only a fresh list that could not be loaded counts as failed (the screen then offers to
    // try again); a later page failing does not, and the next fresh request clears it.
    void failedFreshList_data()
    {
        QTest::addColumn<QString>("steps"); // 1, 2: a page asked for; s: a search; ok, fail: its outcome
        QTest::addColumn<bool>("failed");
        QTest::newRow("page 1 fails") << "1 fail" << true;
        QTest::newRow("a search fails") << "s fail" << true;
        QTest::newRow("page 2 fails") << "1 ok 2 fail" << false;
        QTest::newRow("page 1 fails, asked again") << "1 fail 1" << false;
        QTest::newRow("page 1 fails, then loads") << "1 fail 1 ok" << false;
        QTest::newRow("page 1 fails, a search loads") << "1 fail s ok" << false;
        QTest::newRow("page 1 loads") << "1 ok" << false;
    }
    void failedFreshList()
    {
        QFETCH(QString, steps);
        QFETCH(bool, failed);
        GridPaging paging(items);
        GridPaging::Ticket ticket{};
        int page = 0;
        for (const QString &step : steps.split(' ')) {
            if (step == "ok" && page == 0)
                paging.unpagedArrived(ticket, records(0, 20));
            else if (step == "ok")
                paging.pageArrived(ticket, records(20 * (page - 1), 20), page, 3);
            else if (step == "fail")
                paging.failed(ticket);
            else if ((page = step == "s" ? 0 : step.toInt()) == 0)
                ticket = paging.startUnpaged();
            else
                ticket = paging.startPage(page);
        }
        QCOMPARE(paging.hasFailed(), failed);
    }

    // Retry asks for the fresh list the view-model last remembered, and nothing before any.
    void retryAsksForTheRememberedList()
    {
        GridPaging paging(items);
        paging.retry();
        QStringList asked;
        paging.rememberFresh([&] { asked << "page 1"; });
        paging.rememberFresh([&] { asked << "search"; });
        paging.retry();
        QCOMPARE(asked, QStringList{"search"});
    }

    // A search is one unpaged list: the page numbers of the last paged list stay, and a
    // page that was out is superseded, so its flag goes at once.
    void unpagedListKeepsThePageNumbers()
    {
        GridPaging paging(items);
        showFirstPage(paging, 6);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 2);
        const GridPaging::Ticket search = paging.startUnpaged();
        QVERIFY(paging.loading() && !paging.loadingMore());
        paging.unpagedArrived(search, records(100, 3));
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(items.count(), 3);
        QCOMPARE(paging.currentPage(), 1);
        QCOMPARE(paging.lastPage(), 6);
        // Page 1 again clears what a later page left.
        paging.startPage(1);
        QVERIFY(paging.loading() && !paging.loadingMore());
    }

    // The answer or failure of a request that a later one superseded changes nothing: no
    // list replaced, no page appended, no flag cleared, no page number taken.
    void supersededRequestChangesNothing_data()
    {
        QTest::addColumn<int>("earlier");   // the page asked for first; 0: a search
        QTest::addColumn<int>("later");     // the page asked for next; 0: a search
        QTest::addColumn<bool>("answered"); // the earlier request answered, else it failed
        QTest::addColumn<bool>("settled");  // the later one is in before the earlier arrives
        QTest::newRow("genre page 1, then another genre") << 1 << 1 << true << true;
        QTest::newRow("page 1 failing while another loads") << 1 << 1 << false << false;
        QTest::newRow("page 2, then a genre") << 2 << 1 << true << true;
        QTest::newRow("page 2, then a genre still loading") << 2 << 1 << true << false;
        QTest::newRow("page 2 failing, then a genre still loading") << 2 << 1 << false << false;
        QTest::newRow("page 2, then a search") << 2 << 0 << true << true;
        QTest::newRow("page 2, then a search still loading") << 2 << 0 << true << false;
        QTest::newRow("a search, then a genre") << 0 << 1 << true << true;
        QTest::newRow("a search failing while a genre loads") << 0 << 1 << false << false;
    }
    void supersededRequestChangesNothing()
    {
        QFETCH(int, earlier);
        QFETCH(int, later);
        QFETCH(bool, answered);
        QFETCH(bool, settled);
        GridPaging paging(items);
        showFirstPage(paging, 5);
        auto start = [&paging](int page) { return page > 0 ? paging.startPage(page) : paging.startUnpaged(); };
        auto answer = [&paging](GridPaging::Ticket ticket, int page, const QList<QVariantMap> &list) {
            if (page > 0)
                paging.pageArrived(ticket, list, page, 9);
            else
                paging.unpagedArrived(ticket, list);
        };
        const GridPaging::Ticket first = start(earlier);
        const GridPaging::Ticket second = start(later);
        if (settled)
            answer(second, later, records(500, 7));

        QSignalSpy changes(&paging, &GridPaging::changed);
        QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&items, &QAbstractItemModel::rowsInserted);
        const bool loading = paging.loading();
        const bool loadingMore = paging.loadingMore();
        if (answered)
            answer(first, earlier, records(900, 4));
        else
            paging.failed(first);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(paging.loading(), loading);
        QCOMPARE(paging.loadingMore(), loadingMore);

        if (!settled)
            answer(second, later, records(500, 7));
        QCOMPARE(items.count(), 7);
        QCOMPARE(items.at(0).value("id").toInt(), 500);
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(paging.currentPage(), later > 0 ? later : 1);
    }

    // A page is appended only with the number asked for; one numbered otherwise is not
    // shown and this list asks for no further page. Page 1 numbered otherwise is shown,
    // as the only page.
    void pageNumberedOtherwiseEndsPaging_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("numbered");
        QTest::addColumn<int>("count");   // records shown after it
        QTest::addColumn<int>("current"); // the page reached
        QTest::addColumn<int>("next");    // the page the next scroll asks for
        QTest::newRow("as asked") << 3 << 3 << 50 << 3 << 4;
        QTest::newRow("repeats the last page") << 3 << 2 << 40 << 2 << 0;
        QTest::newRow("goes backwards") << 3 << 1 << 40 << 2 << 0;
        QTest::newRow("skips a page") << 3 << 4 << 40 << 2 << 0;
        QTest::newRow("page 1 as asked") << 1 << 1 << 10 << 1 << 2;
        QTest::newRow("page 1 numbered 2") << 1 << 2 << 10 << 1 << 0;
    }
    void pageNumberedOtherwiseEndsPaging()
    {
        QFETCH(int, asked);
        QFETCH(int, numbered);
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, next);
        GridPaging paging(items);
        showFirstPage(paging, 9);
        paging.pageArrived(paging.startPage(2), records(20, 20), 2, 9);
        paging.pageArrived(paging.startPage(asked), records(1000, 10), numbered, 9);
        QCOMPARE(items.count(), count);
        QCOMPARE(paging.currentPage(), current);
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(paging.nextPageFor(kMax, kMax), next);
    }

    // The grid keeps its tiles (and the focus) only if an appended page inserts rows.
    void itemsResetForAFreshListAndInsertForAPage()
    {
        GridItems items;
        QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&items, &QAbstractItemModel::rowsInserted);

        items.replace(records(0, 20));
        QCOMPARE(resets.count(), 1);
        items.append(records(20, 20));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(inserts.at(0).at(1).toInt(), 20);
        QCOMPARE(inserts.at(0).at(2).toInt(), 39);
        QCOMPARE(items.count(), 40);
        QCOMPARE(items.data(items.index(39), GridItems::RecordRole).toMap().value("id").toInt(), 39);
        items.append({}); // an empty page changes nothing
        QCOMPARE(inserts.count(), 1);
        items.clear();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(items.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGridPaging)
#include "tst_grid_paging.moc"
