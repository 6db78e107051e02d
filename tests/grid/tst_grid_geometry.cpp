// The catalogue grids' geometry: the tier rules (strictly "greater than", first match wins;
// each screen's own tiers are checked on that screen), tile sizes, the scroll that shows a
// focused row whole, and where an arrow moves the focus.
#include "grid/GridGeometry.h"

#include <QTest>

namespace {
// A row matches when the width is strictly greater than `above`. otherwise() leaves that key out,
// so its row matches every width and belongs last in a list: the first match wins, and rows after
// it would never be reached.
QVariantMap tier(qreal above, qreal value) { return {{"above", above}, {"value", value}}; }
QVariantMap otherwise(qreal value) { return {{"value", value}}; }

// Three or four columns, tiles half or 0.6 as wide as high, 10 px apart, 30 px inset.
void configure(GridGeometry &g)
{
    // The column and shape tiers share the boundary 1000, so both switch together: a width of
    // exactly 1000 still gives 3 columns at 0.5, and anything wider gives 4 at 0.6.
    g.setColumnTiers({tier(1000, 4), otherwise(3)});
    g.setShapeTiers({tier(1000, 0.6), otherwise(0.5)});
    g.setSpacingTiers({otherwise(10)});
    g.setRowInset(30);
}
} // namespace

// Each case sets up its own GridGeometry or calls the static pick(), so no state passes from one
// row to the next and the cases can run in any order.
class TestGridGeometry : public QObject
{
    Q_OBJECT
private slots:
    void pick_data()
    {
        QTest::addColumn<QVariantList>("tiers");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("value");
        const QVariantList three{tier(1000, 3), tier(500, 2), otherwise(1)};
        QTest::newRow("above the first boundary") << three << 1001.0 << 3.0;
        QTest::newRow("at a boundary: the next row") << three << 1000.0 << 2.0;
        QTest::newRow("at the last boundary: otherwise") << three << 500.0 << 1.0;
        // 1200 is above both 500 and 1000, so the order of the rows decides: the result is 2, not
        // the 3 of the closer boundary.
        QTest::newRow("the first matching row wins") << QVariantList{tier(500, 2), tier(1000, 3)} << 1200.0 << 2.0;
        // 800 is not above 1000 and there is no otherwise row, so the -1 handed to pick() comes
        // back.
        QTest::newRow("no row matches: the fallback") << QVariantList{tier(1000, 3)} << 800.0 << -1.0;
        // 1200 is above 100, so this row would win by its boundary; its value is text, which
        // leaves the choice to the row after it.
        QTest::newRow("a row without a number is skipped")
            << QVariantList{QVariantMap{{"above", 100}, {"value", "seven"}}, otherwise(4)} << 1200.0 << 4.0;
    }
    void pick()
    {
        QFETCH(QVariantList, tiers);
        QFETCH(qreal, width);
        QFETCH(qreal, value);
        // The fallback -1 is no tier's value in these rows, so a result of -1 can't be mistaken
        // for a match.
        QCOMPARE(GridGeometry::pick(GridGeometry::parseTiers(tiers), width, -1), value);
    }

    // Without a matching tier: one column, square tiles, no gap.
    void noMatchingTier()
    {
        GridGeometry g;
        g.setColumnTiers({tier(1000, 3)});
        g.setShapeTiers({tier(1000, 0.5)});
        g.setSpacingTiers({tier(1000, 10)});
        // 800 is below the one boundary in all three lists, so each property falls back to its own
        // default.
        g.setWindowWidth(800);
        QCOMPARE(g.columns(), 1);
        QCOMPARE(g.aspect(), 1.0);
        QCOMPARE(g.spacing(), 0.0);
    }

    // The tiles and their gaps fill the window less the row inset exactly.
    void tileSize_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("tileWidth");
        QTest::addColumn<qreal>("tileHeight");
        // (1000 - 2 * 10 - 30) / 3 = 316.67 wide, / 0.5 high
        QTest::newRow("3 columns") << 1000.0 << 950.0 / 3 << 1900.0 / 3;
        // (1290 - 3 * 10 - 30) / 4 = 307.5 wide, / 0.6 high
        QTest::newRow("4 columns") << 1290.0 << 307.5 << 512.5;
    }
    void tileSize()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, tileWidth);
        QFETCH(qreal, tileHeight);
        GridGeometry g;
        configure(g);
        g.setWindowWidth(width);
        QCOMPARE(g.tileWidth(), tileWidth);
        QCOMPARE(g.tileHeight(), tileHeight);
        // A row's height includes the gap below its tiles, which lets scrolling work with whole
        // multiples of it.
        QCOMPARE(g.rowHeight(), tileHeight + 10);
        // There is one gap fewer than there are columns: at 1290 px, 4 * 307.5 + 3 * 10 = 1260,
        // which is 1290 less the inset of 30.
        const qreal filled = g.columns() * g.tileWidth() + (g.columns() - 1) * g.spacing();
        QCOMPARE(filled, width - g.rowInset());
    }

    void resizingChangesTheGridAtOnce()
    {
        GridGeometry g;
        configure(g);
        g.setWindowWidth(1290);
        int changes = 0;
        // Connected after the first width is set, so the signals of the setup are not counted.
        connect(&g, &GridGeometry::changed, this, [&] { ++changes; });
        g.setWindowWidth(800);
        // Going from 1290 to 800 crosses the boundary of both the columns (4 to 3) and the shape
        // (0.6 to 0.5), yet listeners hear of it in a single signal.
        QCOMPARE(changes, 1);
        QCOMPARE(g.columns(), 3);
        QCOMPARE(g.aspect(), 0.5);
    }

    // Rows of 480 px (4 columns of 235 x 470 and 10 px gaps in a 1000 px window less 30).
    void scrollTarget_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("extent");
        QTest::addColumn<qreal>("target");
        // Tile 4 opens row 1, which spans 480 to 960; its bottom meets the view's bottom at 960 -
        // 700 = 260.
        QTest::newRow("second row ends at the view's bottom") << 4 << 0.0 << 700.0 << 2 * 480.0 - 700;
        QTest::newRow("back to the first row") << 0 << 2 * 480.0 - 700 << 700.0 << 0.0;
        QTest::newRow("row fully shown: no move") << 5 << 0.0 << 1000.0 << 0.0;
        // 260 + 700 = 960 is exactly the bottom of row 1, so the row counts as whole; the next
        // case starts one pixel higher and has to move.
        QTest::newRow("row shown at the view's very bottom") << 7 << 260.0 << 700.0 << 260.0;
        QTest::newRow("row cut at the bottom") << 7 << 259.0 << 700.0 << 260.0;
        // Tile 9 is in row 2, whose top is 960. A row cut at the top is aligned with the view's
        // top, not its bottom.
        QTest::newRow("row cut at the top") << 9 << 961.0 << 700.0 << 960.0;
        // Tile 41 is in row 10 (41 / 4), whose bottom is 11 * 480.
        QTest::newRow("far row below") << 41 << 0.0 << 700.0 << 11 * 480.0 - 700;
        QTest::newRow("far row above") << 2 << 5000.0 << 700.0 << 0.0;
    }
    void scrollTarget()
    {
        QFETCH(int, index);
        QFETCH(qreal, offset);
        QFETCH(qreal, extent);
        QFETCH(qreal, target);
        GridGeometry g;
        g.setColumnTiers({otherwise(4)});
        g.setShapeTiers({otherwise(0.5)});
        g.setSpacingTiers({otherwise(10)});
        g.setRowInset(30);
        g.setWindowWidth(1000);
        // The expected targets are built on 480, so a wrong row height fails here instead of
        // showing up as a wrong scroll.
        QCOMPARE(g.rowHeight(), 480.0);
        QCOMPARE(g.scrollTarget(index, offset, extent), target);
    }

    // 14 tiles in rows of 6: 0-5, 6-11, 12-13.
    void neighbour_data()
    {
        using Input::Action;
        QTest::addColumn<bool>("listOrder");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<bool>("more");
        QTest::addColumn<int>("from");
        QTest::addColumn<Input::Action>("action");
        // Either the index of the tile to focus or one of GridGeometry's special results.
        QTest::addColumn<int>("to");
        // Held as an int because QTest wants the streamed type to match the column's type.
        const int passOn = GridGeometry::PassOn;
        QTest::newRow("right in a row") << false << true << false << 0 << Action::Right << 1;
        QTest::newRow("right at a row's end") << false << true << false << 5 << Action::Right << passOn;
        QTest::newRow("left at a row's start") << false << true << false << 6 << Action::Left << passOn;
        QTest::newRow("left") << false << true << false << 7 << Action::Left << 6;
        QTest::newRow("down a column") << false << true << false << 7 << Action::Down << 13;
        // 10 + 6 = 16 is past the end, but a row below exists, so the move lands on its last tile.
        QTest::newRow("down onto a shorter last row") << false << true << false << 10 << Action::Down << 13;
        QTest::newRow("down from the last row") << false << true << false << 12 << Action::Down << passOn;
        QTest::newRow("up from the second row") << false << true << false << 8 << Action::Up << 2;
        QTest::newRow("up from the first row, exit")
            << false << true << false << 5 << Action::Up << int(GridGeometry::ToExit);
        QTest::newRow("up from the first row, no exit") << false << false << false << 0 << Action::Up << passOn;
        QTest::newRow("right on the last tile") << false << true << false << 13 << Action::Right << passOn;
        QTest::newRow("activate is not a move") << false << true << false << 3 << Action::Activate << passOn;
        QTest::newRow("list order: left to the row above") << true << false << false << 6 << Action::Left << 5;
        QTest::newRow("list order: right to the next row") << true << false << false << 5 << Action::Right << 6;
        QTest::newRow("list order: left on tile 0") << true << false << false << 0 << Action::Left << passOn;
        QTest::newRow("list order: right on the last tile") << true << false << false << 13 << Action::Right << passOn;
        QTest::newRow("list order: down a column") << true << false << false << 7 << Action::Down << 13;
        // 8 + 6 = 14 is past the end as well, but in list order the move is not shortened to the
        // last tile.
        QTest::newRow("list order: down past the end") << true << false << false << 8 << Action::Down << passOn;
        QTest::newRow("list order: up from the first row") << true << false << false << 5 << Action::Up << passOn;
        const int stay = GridGeometry::Stay;
        // With more tiles to come, Down on the last row holds the focus instead of passing the key
        // on.
        QTest::newRow("down from the last row, more to come") << false << true << true << 12 << Action::Down << stay;
        QTest::newRow("down onto a shorter last row, more to come")
            << false << true << true << 10 << Action::Down << 13;
        // Tile 8 is not in the last row, so the tiles to come don't turn this into Stay.
        QTest::newRow("list order: down past the end, more to come")
            << true << false << true << 8 << Action::Down << passOn;
        QTest::newRow("list order: down from the last row, more to come")
            << true << false << true << 12 << Action::Down << stay;
        // The tiles to come matter to Down; Right at the end is still passed on.
        QTest::newRow("right on the last tile, more to come") << false << true << true << 13 << Action::Right << passOn;
        // With 14 tiles the last index is 13. By column alone, Left from 14 would reach tile 13,
        // so the range has to be checked first.
        QTest::newRow("no such tile") << false << true << false << 14 << Action::Left << passOn;
    }
    void neighbour()
    {
        QFETCH(bool, listOrder);
        QFETCH(bool, exit);
        QFETCH(bool, more);
        QFETCH(int, from);
        QFETCH(Input::Action, action);
        QFETCH(int, to);
        GridGeometry g;
        // No window width is set here; the otherwise row gives 6 columns at any width.
        g.setColumnTiers({otherwise(6)});
        g.setListOrderMoves(listOrder);
        g.setFirstRowExit(exit);
        g.setMoreBelow(more);
        QCOMPARE(g.neighbour(from, action, 14), to);
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_grid_geometry.moc"
