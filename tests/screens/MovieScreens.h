#pragma once

#include "LiveTvScreens.h"

// What the movie catalogue, adult catalogue and favourite movies tests share.
namespace MovieScreens {

using namespace LiveTv;

// An item of the current screen (screens below it on the stack have items of the same names).
inline QQuickItem *part(const ScreenHarness &screen, const QString &name)
{
    return findItem(screen.currentScreen(), name);
}
inline bool partShown(const ScreenHarness &screen, const QString &name)
{
    QQuickItem *found = part(screen, name);
    return found && found->isVisible();
}
inline QQuickItem *tile(const ScreenHarness &screen, int index)
{
    return part(screen, QStringLiteral("GridItem %1").arg(index));
}
inline QQuickItem *tilePart(const ScreenHarness &screen, int index, const char *name)
{
    QQuickItem *t = tile(screen, index);
    return t ? findItem(t, name) : nullptr;
}
inline QObject *paging(const ScreenHarness &screen, const char *modelName)
{
    QObject *m = model(screen, modelName);
    return m ? m->property("paging").value<QObject *>() : nullptr;
}
inline int gridCount(const ScreenHarness &screen)
{
    QQuickItem *grid = part(screen, "grid");
    return grid ? grid->property("count").toInt() : 0;
}

// The movie and adult catalogues' tiers by window width, at and just above each boundary
// (a width equal to a boundary takes the lower tier): columns and tile shape (width / height).
inline void addLayoutRows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("aspect");
    QTest::newRow("600") << 600 << 4 << 0.55;
    QTest::newRow("601") << 601 << 5 << 0.6;
    QTest::newRow("900") << 900 << 5 << 0.6;
    QTest::newRow("901") << 901 << 6 << 0.65;
    QTest::newRow("1200") << 1200 << 6 << 0.65;
    QTest::newRow("1201") << 1201 << 7 << 0.65;
}

// The row of addLayoutRows() being run: a premium account's window at the row's width,
// `open` shows a catalogue (true once its first rows are filled). The first row of its grid
// then holds `columns` tiles, 10 px apart, that share the window width less 24 px, each
// `aspect` as wide as high; the next row starts below tile 0. QCOMPAREs: the caller returns
// when QTest::currentTestFailed().
template<typename Open>
void compareLayoutRow(ScreenHarness &screen, Open open)
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(qreal, aspect);
#ifdef Q_OS_WIN
    if (width < windowMinimumWidth)
        QSKIP("Windows keeps the window at its minimum width");
#endif
    signIn(screen, true);
    QVERIFY(screen.load());
    screen.window()->resize(width, 720);
    QVERIFY(open());
    QCOMPARE(screen.window()->width(), width);
    QTRY_VERIFY(tile(screen, columns));
    QQuickItem *first = tile(screen, 0);
    QQuickItem *last = tile(screen, columns - 1);
    QQuickItem *below = tile(screen, columns);
    QVERIFY(first && last && below);
    const qreal tileWidth = (width - (columns - 1) * 10.0 - 24) / columns;
    QCOMPARE(first->width(), tileWidth);
    QCOMPARE(first->height(), tileWidth / aspect);
    QCOMPARE(last->y(), first->y());
    QCOMPARE(last->x() - first->x(), (columns - 1) * (tileWidth + 10));
    QCOMPARE(below->x(), first->x());
    QCOMPARE(below->y() - first->y(), tileWidth / aspect + 10);
}

// The catalogue open over the first screen for a premium account, page 1 shown and tile 0
// focused.
inline bool openCatalogue(ScreenHarness &screen)
{
    signIn(screen, true);
    return openSection(screen, "/movie")
        && QTest::qWaitFor([&] { return screen.focusedName() == "GridItem 0"; }, 15000);
}

// Presses `key` until the control named `name` has the focus (at most `limit` times).
inline bool pressUntilFocused(ScreenHarness &screen, Qt::Key key, const QString &name, int limit = 20)
{
    for (int i = 0; i < limit && screen.focusedName() != name; ++i)
        press(screen, key);
    return screen.focusedName() == name;
}

// From tile 0 to the search frame and along the top row to `name`.
inline bool focusTopRow(ScreenHarness &screen, const QString &name)
{
    press(screen, Qt::Key_Up);
    if (screen.focusedName() != "searchFrame")
        return false;
    return name == "searchFrame" || pressUntilFocused(screen, Qt::Key_Right, name, 4);
}

} // namespace MovieScreens
