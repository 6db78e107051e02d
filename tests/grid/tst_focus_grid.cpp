// The FocusGrid component on a small screen of its own with the shell's keyboard mechanism:
// real key presses move the focus between tiles, in and out of the grid, scroll the focused
// row into view (animated), ask for the next page once, and keep the focus when a page is
// appended.
#include "start/EngineSetup.h"
#include "input/FocusNavigator.h"
#include "grid/GridItems.h"
#include "grid/GridPaging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

namespace {
// A top row (back, search, genre) whose Down enters the grid, and the grid below it, 1000 px
// wide: 6 columns of tiles shaped 0.65 with gaps of 10 and 12 px of margin either side.
const QByteArray kFixture = R"(
import QtQuick
import QtQuick.Controls
import Kolmira
Window {
    id: screen
    width: 1000; height: 700; visible: true
    required property GridItems items
    required property GridPaging paging
    property bool animated: true
    property bool exitUp: true
    // "1k 8p ": tile 1 by key, tile 8 by pointer.
    property string activations: ""
    property string pages: ""
    Row {
        x: 12; y: 10; spacing: 10
        Keys.onDownPressed: (event) => event.accepted = grid.enterFromTop()
        Button { objectName: "back"; width: 60; height: 50 }
        Button { id: search; objectName: "search"; width: 500; height: 50 }
        Button { objectName: "genre"; width: 300; height: 50 }
    }
    FocusGrid {
        id: grid
        objectName: "grid"
        x: 12; y: 75; width: screen.width - 24; height: screen.height - 75
        model: screen.items
        paging: screen.paging
        columnTiers: [{ above: 1200, value: 7 }, { above: 900, value: 6 }, { above: 600, value: 5 }, { value: 4 }]
        shapeTiers: [{ above: 900, value: 0.65 }, { above: 600, value: 0.6 }, { value: 0.55 }]
        spacingTiers: [{ value: 10 }]
        rowInset: 24
        firstFocus: true
        firstRowExit: screen.exitUp ? search : null
        entranceAnimation: screen.animated
        delegate: FocusGridTile {
            id: tile
            required property var record
            Rectangle {
                anchors.fill: parent
                color: tile.current ? "green" : "#222"
                Text { text: tile.record.name; color: "white" }
            }
        }
        onActivated: (index, byPointer) => screen.activations += index + (byPointer ? "p " : "k ")
        onLoadMore: (page) => screen.pages += page + " "
    }
}
)";

QList<QVariantMap> tiles(int first, int count)
{
    QList<QVariantMap> list;
    for (int i = first; i < first + count; ++i)
        list.append({{"id", i}, {"name", QString("Tile %1").arg(i)}});
    return list;
}
} // namespace

class TestFocusGrid : public QObject
{
    Q_OBJECT
    QQmlEngine engine;
    std::unique_ptr<GridItems> items;
    std::unique_ptr<GridPaging> paging;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *grid = nullptr;
    QQuickItem *view = nullptr;

    void press(Qt::Key key) { QTest::keyClick(window.get(), key); }
    QString focused() const
    {
        QQuickItem *item = window->activeFocusItem();
        return item ? item->objectName() : QString();
    }
    int currentIndex() const { return grid->property("currentIndex").toInt(); }
    qreal contentY() const { return view->property("contentY").toReal(); }
    QList<qreal> *recordedContentY = nullptr;
    qreal rowHeight() const { return grid->property("geometry").value<QObject *>()->property("rowHeight").toReal(); }
    QString log(const char *name) const { return window->property(name).toString(); }
    QQuickItem *tile(int index) const
    {
        QQuickItem *tile = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, tile), Q_ARG(int, index));
        return tile;
    }
    // The grid's contents (tile names) shown whole in its view.
    bool shownWhole(int index) const
    {
        QQuickItem *t = tile(index);
        if (!t)
            return false;
        const QRectF r = t->mapRectToItem(view, QRectF(0, 0, t->width(), t->height()));
        return r.top() >= -0.5 && r.bottom() <= view->height() + 0.5;
    }
    // Shows 50 tiles as page 1 of `lastPage`; tile 0 takes the focus.
    void showFirstPage(int lastPage = 1)
    {
        paging->pageArrived(paging->startPage(1), tiles(0, 50), 1, lastPage);
        QTRY_COMPARE(focused(), QString("GridItem 0"));
    }

public slots:
    void recordContentY() { recordedContentY->append(contentY()); }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle("Basic");
        prepareEngine(engine);
    }
    void init()
    {
        items = std::make_unique<GridItems>();
        paging = std::make_unique<GridPaging>(*items);
        QQmlComponent component(&engine);
        component.setData(kFixture, QUrl("qrc:/fixture.qml"));
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            {{"items", QVariant::fromValue(items.get())}, {"paging", QVariant::fromValue(paging.get())}})));
        QVERIFY2(window, qPrintable(component.errorString()));
        new FocusNavigator(window.get());
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        grid = window->findChild<QQuickItem *>("grid");
        view = grid->property("view").value<QQuickItem *>();
        QVERIFY(grid && view);
    }
    void cleanup()
    {
        window.reset();
        paging.reset();
        items.reset();
    }

    // Arrows inside the grid, Up out of the first row to the search box (tile 0 stays the
    // current one), Down from any control of the top row back to tile 0.
    void arrowsMoveBetweenTilesAndTheTopRow()
    {
        showFirstPage();
        QCOMPARE(currentIndex(), 0);
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("GridItem 1"));
        press(Qt::Key_Down);
        QCOMPARE(focused(), QString("GridItem 7"));
        QCOMPARE(currentIndex(), 7);
        press(Qt::Key_Up);
        QCOMPARE(focused(), QString("GridItem 1"));
        press(Qt::Key_Up);
        QCOMPARE(focused(), QString("search"));
        QCOMPARE(currentIndex(), 0);
        QVERIFY(tile(0)->property("current").toBool());
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("genre"));
        press(Qt::Key_Down);
        QCOMPARE(focused(), QString("GridItem 0"));
        // Left of the first column there is nothing: the focus stays.
        press(Qt::Key_Left);
        QCOMPARE(focused(), QString("GridItem 0"));
    }

    // Without a first-row exit Up leaves the grid to the nearest control above.
    void upWithoutAnExitMovesGeometrically()
    {
        window->setProperty("exitUp", false);
        showFirstPage();
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Up);
        QCOMPARE(focused(), QString("search"));
        QCOMPARE(currentIndex(), 2);
    }

    // Eight rows down the view ends with the focused row; the scroll takes its time
    // (animated), and going back up returns to the top.
    void focusedRowIsScrolledIntoView()
    {
        showFirstPage();
        const qreal h = rowHeight();
        const qreal extent = view->height();
        QCOMPARE(contentY(), 0.0);
        QList<qreal> positions; // every position the view passes through
        const auto recording = connect(view, SIGNAL(contentYChanged()), this, SLOT(recordContentY()));
        recordedContentY = &positions;
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(focused(), QString("GridItem 12"));
        QTRY_COMPARE(contentY(), 3 * h - extent);
        disconnect(recording);
        // Animated, not a jump: it passed through positions between, only ever downwards.
        QVERIFY2(positions.size() >= 3, qPrintable(QString::number(positions.size())));
        QVERIFY(std::is_sorted(positions.cbegin(), positions.cend()));
        QVERIFY(positions.first() > 0 && positions.first() < 3 * h - extent);
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Right);
        QTRY_COMPARE(focused(), QString("GridItem 43"));
        QTRY_COMPARE(contentY(), 8 * h - extent);
        QVERIFY(shownWhole(43));
        // A tile whose row is already shown does not move the view.
        press(Qt::Key_Up);
        QCOMPARE(focused(), QString("GridItem 37"));
        QTest::qWait(350);
        QCOMPARE(contentY(), 8 * h - extent);
        for (int i = 0; i < 6; ++i)
            press(Qt::Key_Up);
        QTRY_COMPARE(focused(), QString("GridItem 1"));
        QTRY_COMPARE(contentY(), 0.0);
    }

    // The pointer scrolls the focused tile far out of view, where the view drops it: the
    // next arrow still moves on from that tile and brings its neighbour back into view.
    void arrowsAfterTheFocusedTileWasScrolledAway()
    {
        showFirstPage();
        press(Qt::Key_Right);
        QTRY_COMPARE(focused(), QString("GridItem 1"));
        view->setProperty("contentY", 1500.0);
        QTRY_VERIFY(!tile(1));
        press(Qt::Key_Down);
        QTRY_COMPARE(focused(), QString("GridItem 7"));
        QCOMPARE(currentIndex(), 7);
        QTRY_VERIFY(shownWhole(7));
    }

    // Another window width changes the columns and the tile size at once; the focused tile
    // stays in view and the arrows follow the new columns.
    void resizingKeepsTheFocusedTileInView_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("below");
        QTest::newRow("wider") << 1300 << 7 << "GridItem 49";
        QTest::newRow("narrower") << 700 << 5 << "GridItem 48";
    }
    void resizingKeepsTheFocusedTileInView()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(QString, below);
        showFirstPage();
        for (int i = 0; i < 7; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Right);
        QTRY_COMPARE(focused(), QString("GridItem 43"));
        QTRY_VERIFY(shownWhole(43));
        QTest::qWait(350);
        window->setWidth(width);
        QTRY_COMPARE(grid->property("geometry").value<QObject *>()->property("columns").toInt(), columns);
        QTRY_VERIFY(shownWhole(43));
        QCOMPARE(focused(), QString("GridItem 43"));
        press(Qt::Key_Down);
        QTRY_COMPARE(focused(), below);
    }

    // Scrolling to the end asks for page 2 once, however often the view moves while it
    // loads; the appended page keeps the focus, the view and the current tile; the last
    // page asks for nothing more.
    void nextPageOnceAndAppendKeepsFocus()
    {
        showFirstPage(3);
        for (int i = 0; i < 8; ++i)
            press(Qt::Key_Down);
        QTRY_COMPARE(focused(), QString("GridItem 48"));
        QTRY_COMPARE(log("pages"), QString("2 "));
        QVERIFY(paging->loadingMore());
        QTest::qWait(350); // the rest of the scroll: more movement, no second request
        QCOMPARE(log("pages"), QString("2 "));

        const qreal offset = contentY();
        paging->pageArrived(paging->startPage(2), tiles(50, 20), 2, 3);
        QTest::qWait(50);
        QCOMPARE(focused(), QString("GridItem 48"));
        QCOMPARE(currentIndex(), 48);
        QVERIFY2(qAbs(contentY() - offset) < 1, qPrintable(QString::number(contentY())));
        QCOMPARE(grid->property("count").toInt(), 70);

        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Down);
        QTRY_COMPARE(focused(), QString("GridItem 66"));
        QTRY_COMPARE(log("pages"), QString("2 3 "));
        paging->pageArrived(paging->startPage(3), tiles(70, 5), 3, 3);
        press(Qt::Key_Down);
        QTRY_COMPARE(focused(), QString("GridItem 72"));
        QTest::qWait(350);
        QCOMPARE(log("pages"), QString("2 3 "));
    }

    // A new list starts over: back at the top, tile 0 focused and current.
    void freshListStartsOver()
    {
        showFirstPage();
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Down);
        QTRY_VERIFY(contentY() > 0);
        items->replace(tiles(100, 8));
        QTRY_COMPARE(focused(), QString("GridItem 0"));
        QCOMPARE(contentY(), 0.0);
        QCOMPARE(currentIndex(), 0);
        items->clear();
        QCOMPARE(grid->property("count").toInt(), 0);
        QCOMPARE(currentIndex(), -1);
    }

    // Enter activates the focused tile; a click focuses the tile and activates it.
    void enterAndClickActivate()
    {
        showFirstPage();
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        QCOMPARE(log("activations"), QString("1k "));
        QQuickItem *target = tile(8);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(focused(), QString("GridItem 8"));
        QCOMPARE(currentIndex(), 8);
        QCOMPARE(log("activations"), QString("1k 8p "));
    }

    // Tiles of a fresh list grow and fade in, later ones after earlier ones; switched off,
    // they are there at once.
    void entranceAnimation_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void entranceAnimation()
    {
        QFETCH(bool, animated);
        window->setProperty("animated", animated);
        items->replace(tiles(0, 50));
        QTRY_VERIFY(tile(23));
        QTest::qWait(100);
        const auto entrance = [this](int index) { return tile(index)->property("entrance").toReal(); };
        if (!animated) {
            QCOMPARE(entrance(23), 1.0);
            return;
        }
        QVERIFY2(entrance(23) < entrance(0), "tile 23 starts after tile 0");
        QTRY_COMPARE(entrance(23), 1.0);
        // Tiles built later, by scrolling, are simply there.
        QTRY_VERIFY(!grid->property("_entering").toBool());
        for (int i = 0; i < 8; ++i)
            press(Qt::Key_Down);
        QTRY_VERIFY(tile(49));
        QCOMPARE(entrance(49), 1.0);
    }
};

QTEST_MAIN(TestFocusGrid)
#include "tst_focus_grid.moc"
