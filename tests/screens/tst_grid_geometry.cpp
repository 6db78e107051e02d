// The catalogue grids' geometry: tiers by window width (strictly "greater than"), tile
// sizes, the scroll that shows a focused row whole, and where an arrow moves the focus.
#include "screens/GridGeometry.h"

#include <QTest>

namespace {
// An entry that holds once the width passes its limit. The lists in configure() run from the
// highest limit down, and the first entry that holds is the one expected: a movies window of 1201
// px is above 1200, 900 and 600 alike, yet has 7 columns.
QVariantMap tier(qreal above, qreal value) { return {{"above", above}, {"value", value}}; }
// An entry without a limit, placed last for widths that pass none: movies at 600 px is not above
// 600, so it has 4 columns. As a list's sole entry it makes the value the same at every width.
QVariantMap otherwise(qreal value) { return {{"value", value}}; }

enum class Screen { Movies, Series, Favourites };

// The three kinds of catalogue grid the program has.
void configure(GridGeometry &g, Screen screen)
{
    // Sets the three tier lists and the inset but no window width, which the tests give
    // afterwards.
    switch (screen) {
    case Screen::Movies:
        g.setColumnTiers({tier(1200, 7), tier(900, 6), tier(600, 5), otherwise(4)});
        g.setShapeTiers({tier(900, 0.65), tier(600, 0.6), otherwise(0.55)});
        g.setSpacingTiers({otherwise(10)});
        g.setRowInset(24);
        break;
    case Screen::Series:
        g.setColumnTiers({tier(1200, 6), tier(900, 5), tier(700, 4), otherwise(3)});
        // The shape has its own limits, apart from those of the columns and gaps. Between 600 and
        // 700 px a series grid is already down to 3 columns with 2 px gaps while its tiles keep
        // the 0.55 shape.
        g.setShapeTiers({tier(900, 0.6), tier(600, 0.55), otherwise(0.52)});
        g.setSpacingTiers({tier(700, 8), otherwise(2)});
        g.setRowInset(16);
        break;
    case Screen::Favourites:
        g.setColumnTiers({otherwise(5)});
        // Width over height, so 176 px wide means 264 px high. The 2.0 matters: 2 / 3 in whole
        // numbers would be 0.
        g.setShapeTiers({otherwise(2.0 / 3)});
        g.setSpacingTiers({otherwise(24)});
        g.setRowInset(48); // 24 on either side of the grid
        break;
    }
}
} // namespace

// Every test function, and so every table row, builds its own GridGeometry, so no width or tier
// list carries over from one row to the next.
class TestGridGeometry : public QObject
{
    Q_OBJECT
private slots:
    void tiersByWindowWidth_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspect");
        QTest::addColumn<qreal>("spacing");
        // Rows come in pairs, one pixel above a limit and exactly on it, so that a "greater or
        // equal" in place of "greater" would fail the second of each pair.
        QTest::newRow("movies 1201") << Screen::Movies << 1201.0 << 7 << 0.65 << 10.0;
        QTest::newRow("movies 1200") << Screen::Movies << 1200.0 << 6 << 0.65 << 10.0;
        QTest::newRow("movies 901") << Screen::Movies << 901.0 << 6 << 0.65 << 10.0;
        QTest::newRow("movies 900") << Screen::Movies << 900.0 << 5 << 0.6 << 10.0;
        QTest::newRow("movies 601") << Screen::Movies << 601.0 << 5 << 0.6 << 10.0;
        QTest::newRow("movies 600") << Screen::Movies << 600.0 << 4 << 0.55 << 10.0;
        QTest::newRow("series 1201") << Screen::Series << 1201.0 << 6 << 0.6 << 8.0;
        QTest::newRow("series 1200") << Screen::Series << 1200.0 << 5 << 0.6 << 8.0;
        QTest::newRow("series 901") << Screen::Series << 901.0 << 5 << 0.6 << 8.0;
        QTest::newRow("series 900") << Screen::Series << 900.0 << 4 << 0.55 << 8.0;
        QTest::newRow("series 701") << Screen::Series << 701.0 << 4 << 0.55 << 8.0;
        // On 700 px the column and gap limits both stop holding, while the shape's next limit is
        // 600; the 600 px row then changes the shape alone.
        QTest::newRow("series 700") << Screen::Series << 700.0 << 3 << 0.55 << 2.0;
        QTest::newRow("series 600") << Screen::Series << 600.0 << 3 << 0.52 << 2.0;
        QTest::newRow("favourites any width") << Screen::Favourites << 3000.0 << 5 << 2.0 / 3 << 24.0;
    }
    void tiersByWindowWidth()
    {
        QFETCH(Screen, screen);
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspect);
        QFETCH(qreal, spacing);
        GridGeometry g;
        configure(g, screen);
        g.setWindowWidth(width);
        QCOMPARE(g.columns(), columns);
        QCOMPARE(g.aspect(), aspect);
        QCOMPARE(g.spacing(), spacing);
    }

    // The tiles and their gaps fill the window less the row inset exactly.
    void tileSize_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("tileWidth");
        QTest::addColumn<qreal>("tileHeight");
        // (1024 - 4 * 24 - 48) / 5 = 176 wide, and 176 / (2 / 3) = 264 high. At 1144 px the same
        // sum gives 1000 / 5 = 200.
        QTest::newRow("favourites 1024") << Screen::Favourites << 1024.0 << 176.0 << 264.0;
        QTest::newRow("favourites 1144") << Screen::Favourites << 1144.0 << 200.0 << 300.0;
        // (1284 - 6 * 10 - 24) / 7 = 171.43 wide, / 0.65 high
        QTest::newRow("movies 1284") << Screen::Movies << 1284.0 << 1200.0 / 7 << 1200.0 / 7 / 0.65;
        // (700 - 2 * 2 - 16) / 3 = 226.67 wide, / 0.55 high
        QTest::newRow("series 700") << Screen::Series << 700.0 << 680.0 / 3 << 680.0 / 3 / 0.55;
    }
    void tileSize()
    {
        QFETCH(Screen, screen);
        QFETCH(qreal, width);
        QFETCH(qreal, tileWidth);
        QFETCH(qreal, tileHeight);
        GridGeometry g;
        configure(g, screen);
        g.setWindowWidth(width);
        QCOMPARE(g.tileWidth(), tileWidth);
        QCOMPARE(g.tileHeight(), tileHeight);
        // A row's height counts the gap below it, so it is the distance from one row's top to the
        // next: 264 + 24 = 288 for favourites at 1024 px.
        QCOMPARE(g.rowHeight(), tileHeight + g.spacing());
        // There is one gap fewer than there are columns, none at the outer edges: 5 * 176 + 4 * 24
        // = 976, which is 1024 less the inset of 48.
        const qreal filled = g.columns() * g.tileWidth() + (g.columns() - 1) * g.spacing();
        QCOMPARE(filled, width - g.rowInset());
    }

    void resizingChangesTheGridAtOnce()
    {
        GridGeometry g;
        configure(g, Screen::Movies);
        // Set before the signal is connected, so this first change is not counted. It gives 7
        // columns of shape 0.65, both of which differ at 800 px.
        g.setWindowWidth(1300);
        int changes = 0;
        connect(&g, &GridGeometry::changed, this, [&] { ++changes; });
        g.setWindowWidth(800);
        // Read with no event loop in between, so the signal has to come from within the setter,
        // and once for the whole resize although columns and shape both change.
        QCOMPARE(changes, 1);
        QCOMPARE(g.columns(), 5);
        QCOMPARE(g.aspect(), 0.6);
    }

    // Rows of 480 px (4 columns of 235 x 470 and 10 px gaps in a 1000 px window less 30).
    void scrollTarget_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("extent");
        QTest::addColumn<qreal>("target");
        // Index 4 is in row 1, which spans 480 to 960. To show its bottom edge the view of 700 has
        // to start at 960 - 700 = 260.
        QTest::newRow("second row ends at the view's bottom") << 4 << 0.0 << 700.0 << 2 * 480.0 - 700;
        QTest::newRow("back to the first row") << 0 << 2 * 480.0 - 700 << 700.0 << 0.0;
        QTest::newRow("row fully shown: no move") << 5 << 0.0 << 1000.0 << 0.0;
        // The view from 260 ends at 960, just where row 1 ends, so nothing moves; one pixel less
        // in the next row and the bottom edge is cut.
        QTest::newRow("row shown at the view's very bottom") << 7 << 260.0 << 700.0 << 260.0;
        QTest::newRow("row cut at the bottom") << 7 << 259.0 << 700.0 << 260.0;
        QTest::newRow("row cut at the top") << 9 << 961.0 << 700.0 << 960.0;
        // Index 41 is in row 10, whose bottom is 11 * 480 = 5280: a row below the view is brought
        // to its bottom edge, a row above it to its top edge.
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
        // All the targets in the table are built on this height, so a wrong tile size shows up
        // here and not as a wrong scroll position.
        QCOMPARE(g.rowHeight(), 480.0);
        QCOMPARE(g.scrollTarget(index, offset, extent), target);
    }

    // 14 tiles in rows of 6: 0-5, 6-11, 12-13.
    void neighbour_data()
    {
        QTest::addColumn<bool>("listOrder");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The special results are turned into int to share the "to" column with tile indices.
        const int passOn = GridGeometry::PassOn;
        QTest::newRow("right in a row") << false << true << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("right at a row's end") << false << true << 5 << int(Qt::Key_Right) << passOn;
        QTest::newRow("left at a row's start") << false << true << 6 << int(Qt::Key_Left) << passOn;
        QTest::newRow("left") << false << true << 7 << int(Qt::Key_Left) << 6;
        QTest::newRow("down a column") << false << true << 7 << int(Qt::Key_Down) << 13;
        // 10 + 6 = 16 is past the last tile, but there is still a row below, so the focus goes to
        // that row's last tile. From 12 there is no row below and the key is passed on.
        QTest::newRow("down onto a shorter last row") << false << true << 10 << int(Qt::Key_Down) << 13;
        QTest::newRow("down from the last row") << false << true << 12 << int(Qt::Key_Down) << passOn;
        QTest::newRow("up from the second row") << false << true << 8 << int(Qt::Key_Up) << 2;
        QTest::newRow("up from the first row, exit") << false << true << 5 << int(Qt::Key_Up) << int(GridGeometry::ToExit);
        QTest::newRow("up from the first row, no exit") << false << false << 0 << int(Qt::Key_Up) << passOn;
        QTest::newRow("right on the last tile") << false << true << 13 << int(Qt::Key_Right) << passOn;
        QTest::newRow("enter is not a move") << false << true << 3 << int(Qt::Key_Return) << passOn;
        // In list order left and right run on across the row ends, where the other mode passes the
        // key on.
        QTest::newRow("list order: left to the row above") << true << false << 6 << int(Qt::Key_Left) << 5;
        QTest::newRow("list order: right to the next row") << true << false << 5 << int(Qt::Key_Right) << 6;
        QTest::newRow("list order: left on tile 0") << true << false << 0 << int(Qt::Key_Left) << passOn;
        QTest::newRow("list order: right on the last tile") << true << false << 13 << int(Qt::Key_Right) << passOn;
        QTest::newRow("list order: down a column") << true << false << 7 << int(Qt::Key_Down) << 13;
        // 8 + 6 = 14 is one past the last tile. List order does not fall back to the last tile
        // here, unlike the move from 10 above.
        QTest::newRow("list order: down past the end") << true << false << 8 << int(Qt::Key_Down) << passOn;
        QTest::newRow("list order: up from the first row") << true << false << 5 << int(Qt::Key_Up) << passOn;
        // With 14 tiles the valid indices end at 13.
        QTest::newRow("no such tile") << false << true << 14 << int(Qt::Key_Left) << passOn;
    }
    void neighbour()
    {
        QFETCH(bool, listOrder);
        QFETCH(bool, exit);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        GridGeometry g;
        // No window width is needed: a single entry without a limit gives 6 columns whatever the
        // width, and moves depend on columns and tile count, not on sizes.
        g.setColumnTiers({otherwise(6)});
        g.setListOrderMoves(listOrder);
        g.setFirstRowExit(exit);
        QCOMPARE(g.neighbour(from, key, 14), to);
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_grid_geometry.moc"
