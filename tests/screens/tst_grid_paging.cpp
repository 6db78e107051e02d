// Paging of the catalogue grids: the next page is asked for once per page, never past the
// last page, never while a list loads or the screen holds paging; a failed page is asked
// for again. A fresh list resets the items, a later page only inserts rows.
#include "screens/GridItems.h"
#include "screens/GridPaging.h"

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
private slots:
    // Page 1 of 3 is shown; scrolling to the end asks for 2, then (after 2) for 3, then nothing.
    void eachPageIsAskedForOnce()
    {
        GridPaging paging;
        paging.startPage(1);
        QVERIFY(paging.loading());
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0); // page 1 is still loading
        paging.pageArrived(1, 3);

        QCOMPARE(paging.nextPageFor(kNearEnd, kMax), 2);
        QVERIFY(paging.loadingMore()); // set before the screen even starts its request
        for (qreal offset = kNearEnd; offset <= kMax; offset += 10)
            QCOMPARE(paging.nextPageFor(offset, kMax), 0);
        paging.startPage(2); // the screen's own request sets the same flags again
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0);
        paging.pageArrived(2, 3);
        QVERIFY(!paging.loadingMore());

        QCOMPARE(paging.nextPageFor(kMax, kMax), 3);
        paging.pageArrived(3, 3);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 0); // the last page is in
        QCOMPARE(paging.currentPage(), 3);
        QVERIFY(!paging.loading() && !paging.loadingMore());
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
        GridPaging paging(trigger);
        paging.pageArrived(1, 4);
        paging.setHeld(held);
        if (loading)
            paging.startUnpaged();
        QCOMPARE(paging.nextPageFor(offset, kMax), page);
        QCOMPARE(paging.loadingMore(), page > 0);
    }

    // A grid shorter than its view (maximum offset below 0) is at its end.
    void shortGridIsAtItsEnd()
    {
        GridPaging paging;
        paging.pageArrived(1, 2);
        QCOMPARE(paging.nextPageFor(0, -300), 2);
    }

    void failedPageIsAskedForAgain()
    {
        GridPaging paging;
        paging.pageArrived(1, 5);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 2);
        paging.pageFailed();
        QVERIFY(!paging.loading() && !paging.loadingMore());
        QCOMPARE(paging.currentPage(), 1);
        QCOMPARE(paging.lastPage(), 5);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 2);
    }

    // A search is one unpaged list: the page numbers of the last paged list stay, and a
    // page that was out keeps its flag until it answers.
    void unpagedListKeepsThePageNumbers()
    {
        GridPaging paging;
        paging.pageArrived(2, 6);
        QCOMPARE(paging.nextPageFor(kMax, kMax), 3);
        paging.startUnpaged();
        QVERIFY(paging.loading() && paging.loadingMore());
        paging.unpagedDone();
        QVERIFY(!paging.loading() && paging.loadingMore());
        QCOMPARE(paging.currentPage(), 2);
        QCOMPARE(paging.lastPage(), 6);
        // Page 1 again clears what a later page left.
        paging.startPage(1);
        QVERIFY(paging.loading() && !paging.loadingMore());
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
