// The input map (keys to actions) and the choice of the nearest control in an arrow's
// direction, as tables.
#include "app/DirectionalFocus.h"
#include "app/InputMap.h"

#include <QTest>

using Input::Action;
// Two tables drive two free functions. Input::actionForKey turns a key and a text-field flag into
// an action; nearestInDirection takes a rectangle, a list of others and an action, and returns an
// index into that list, or -1 for none. Each _data slot fills the columns, and the slot of the
// same name fetches them and makes one comparison per row. The macro lets a list of rectangles
// travel as a column.
Q_DECLARE_METATYPE(QList<QRectF>)

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void inputMap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inTextField");
        QTest::addColumn<Action>("action");
        // The cast is needed because a value's type must match its column's, here int and not
        // Qt::Key.
        QTest::newRow("up") << int(Qt::Key_Up) << false << Action::Up;
        QTest::newRow("right in a field") << int(Qt::Key_Right) << true << Action::Right;
        QTest::newRow("enter") << int(Qt::Key_Enter) << false << Action::Activate;
        QTest::newRow("return") << int(Qt::Key_Return) << false << Action::Activate;
        QTest::newRow("space") << int(Qt::Key_Space) << false << Action::Activate;
        QTest::newRow("select") << int(Qt::Key_Select) << false << Action::Activate;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << Action::Back;
        QTest::newRow("remote back") << int(Qt::Key_Back) << false << Action::Back;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << Action::Back;
        // The flag changes the answer for this key: Back outside a field, no action inside one,
        // while Right above keeps its action there.
        QTest::newRow("backspace in a field") << int(Qt::Key_Backspace) << true << Action::None;
        QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << false << Action::PlayPause;
        QTest::newRow("stop") << int(Qt::Key_MediaStop) << false << Action::Stop;
        QTest::newRow("next") << int(Qt::Key_MediaNext) << false << Action::SeekForward;
        QTest::newRow("previous") << int(Qt::Key_MediaPrevious) << false << Action::SeekBackward;
        QTest::newRow("a letter") << int(Qt::Key_A) << false << Action::None;
        QTest::newRow("F11") << int(Qt::Key_F11) << false << Action::None;
    }
    void inputMap()
    {
        QFETCH(int, key);
        QFETCH(bool, inTextField);
        QFETCH(Action, action);
        QCOMPARE(Input::actionForKey(key, inTextField), action);
    }

    void nearest_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<QList<QRectF>>("candidates");
        QTest::addColumn<Action>("direction");
        QTest::addColumn<int>("chosen");
        const QRectF centre(100, 100, 50, 50);
        const QRectF farRightSameRow(400, 100, 50, 50);
        const QRectF nearRightLower(170, 300, 50, 50);
        // The start spans 100 to 150 both ways. The lower candidate is 20 px to the right but
        // begins at y 300; the other is 250 px away yet shares the row, so index 1 wins.
        QTest::newRow("same row beats nearer but off the row")
            << centre << QList<QRectF>{nearRightLower, farRightSameRow} << Action::Right << 1;
        QTest::newRow("off the row when nothing shares it")
            << centre << QList<QRectF>{nearRightLower, QRectF(600, 500, 50, 50)} << Action::Right << 0;
        // Both share the column: the gaps below y 150 are 250 and 50, so index 1.
        QTest::newRow("nearest edge in the column")
            << centre << QList<QRectF>{QRectF(100, 400, 50, 50), QRectF(110, 200, 30, 30)} << Action::Down << 1;
        QTest::newRow("behind does not count")
            << centre << QList<QRectF>{QRectF(20, 100, 50, 50)} << Action::Right << -1;
        // It starts at 120, inside the start, but ends at 170, past 150, and so still counts as
        // further right.
        QTest::newRow("overlapping, reaching further right")
            << centre << QList<QRectF>{QRectF(120, 100, 50, 50)} << Action::Right << 0;
        // Its right edge, 400, lies past 150 too, but its left edge, 0, lies before 100: reaching
        // further is not enough.
        QTest::newRow("containing is not beyond")
            << centre << QList<QRectF>{QRectF(0, 0, 400, 400)} << Action::Right << -1;
        QTest::newRow("up") << centre << QList<QRectF>{QRectF(100, 0, 50, 50), QRectF(100, 300, 50, 50)} << Action::Up
                            << 0;
        // Both end at x 50, a gap of 50. The first starts at y 160, below the row; the second
        // covers y 110 to 160 and shares it.
        QTest::newRow("left, equal distance: the one more in line")
            << centre << QList<QRectF>{QRectF(0, 160, 50, 50), QRectF(0, 110, 50, 50)} << Action::Left << 1;
        QTest::newRow("not an arrow") << centre << QList<QRectF>{farRightSameRow} << Action::Activate << -1;
    }
    void nearest()
    {
        QFETCH(QRectF, from);
        QFETCH(QList<QRectF>, candidates);
        QFETCH(Action, direction);
        QFETCH(int, chosen);
        QCOMPARE(nearestInDirection(from, candidates, direction), chosen);
    }
};

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
