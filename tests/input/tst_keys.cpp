// The input map (keys to actions, and what they do in the players) and the choice of the nearest control in an arrow's
// direction, as tables.
#include "input/DirectionalFocus.h"
#include "input/InputMap.h"

#include <QTest>

using Input::Action;
using Input::PlayerAction;
// Tables check three pure functions: actionForKey turns a key into a general action,
// playerActionForKey into what a player does with it, and nearestInDirection picks a rectangle by
// its index. Qt Test runs each _data slot before the slot of the same name and then calls that
// slot once per row, with no state kept between rows. The columns are joined to the test by name
// and type, so a renamed or retyped column must change in both slots. The keys pass as plain int,
// hence the casts in the rows.
Q_DECLARE_METATYPE(QList<QRectF>)

class TestKeys : public QObject
{
    Q_OBJECT
private slots:
    void inputMap_data()
    {
        // The values streamed into a row must follow the order and exact types of these columns;
        // Qt Test checks the types only when the table is built, not at compile time.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inTextField");
        QTest::addColumn<Action>("action");
        QTest::newRow("up") << int(Qt::Key_Up) << false << Action::Up;
        // Being in a text field does not by itself take a key away from the map: the arrow keeps
        // its action, unlike Backspace below.
        QTest::newRow("right in a field") << int(Qt::Key_Right) << true << Action::Right;
        // Qt reports the keypad's Enter and the main Return as different keys, so each needs its
        // own row.
        QTest::newRow("enter") << int(Qt::Key_Enter) << false << Action::Activate;
        QTest::newRow("return") << int(Qt::Key_Return) << false << Action::Activate;
        QTest::newRow("space") << int(Qt::Key_Space) << false << Action::Activate;
        QTest::newRow("select") << int(Qt::Key_Select) << false << Action::Activate;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << Action::Back;
        QTest::newRow("remote back") << int(Qt::Key_Back) << false << Action::Back;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << false << Action::Back;
        // Inside a field Backspace has to stay free for deleting text; mapped to Back, it would
        // leave the screen while the user is typing.
        QTest::newRow("backspace in a field") << int(Qt::Key_Backspace) << true << Action::None;
        QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << false << Action::PlayPause;
        QTest::newRow("play") << int(Qt::Key_MediaPlay) << false << Action::Play;
        QTest::newRow("remote play") << int(Qt::Key_Play) << false << Action::Play;
        QTest::newRow("pause") << int(Qt::Key_MediaPause) << false << Action::Pause;
        QTest::newRow("stop") << int(Qt::Key_MediaStop) << false << Action::Stop;
        QTest::newRow("remote stop") << int(Qt::Key_Stop) << false << Action::Stop;
        QTest::newRow("next") << int(Qt::Key_MediaNext) << false << Action::Next;
        QTest::newRow("previous") << int(Qt::Key_MediaPrevious) << false << Action::Previous;
        QTest::newRow("rewind") << int(Qt::Key_AudioRewind) << false << Action::Rewind;
        QTest::newRow("fast forward") << int(Qt::Key_AudioForward) << false << Action::FastForward;
        QTest::newRow("browser forward") << int(Qt::Key_Forward) << false << Action::FastForward;
        QTest::newRow("channel up") << int(Qt::Key_ChannelUp) << false << Action::ChannelUp;
        QTest::newRow("channel down") << int(Qt::Key_ChannelDown) << false << Action::ChannelDown;
        QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << false << Action::VolumeUp;
        QTest::newRow("volume down") << int(Qt::Key_VolumeDown) << false << Action::VolumeDown;
        QTest::newRow("mute") << int(Qt::Key_VolumeMute) << false << Action::Mute;
        QTest::newRow("menu") << int(Qt::Key_Menu) << false << Action::Menu;
        // Keys without a general action must give None. Page Down is among them although the live
        // player uses it to change channel, so the two maps are not interchangeable.
        QTest::newRow("a letter") << int(Qt::Key_A) << false << Action::None;
        QTest::newRow("F11") << int(Qt::Key_F11) << false << Action::None;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false << Action::None;
    }
    void inputMap()
    {
        QFETCH(int, key);
        QFETCH(bool, inTextField);
        QFETCH(Action, action);
        QCOMPARE(Input::actionForKey(key, inTextField), action);
    }

    // What a key does in the two players: the live one moves among channels where the
    // on-demand one jumps, and keys of no meaning there are left to the focus.
    void playerActions_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<PlayerAction>("onDemand");
        QTest::addColumn<PlayerAction>("live");
        // In the general map Space is Activate; in both players it toggles the pause instead.
        QTest::newRow("space") << int(Qt::Key_Space) << PlayerAction::TogglePause << PlayerAction::TogglePause;
        QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << PlayerAction::TogglePause
                                    << PlayerAction::TogglePause;
        QTest::newRow("play") << int(Qt::Key_MediaPlay) << PlayerAction::Play << PlayerAction::Play;
        QTest::newRow("pause") << int(Qt::Key_MediaPause) << PlayerAction::Pause << PlayerAction::Pause;
        QTest::newRow("stop") << int(Qt::Key_MediaStop) << PlayerAction::Leave << PlayerAction::Leave;
        QTest::newRow("next") << int(Qt::Key_MediaNext) << PlayerAction::JumpForward << PlayerAction::NextChannel;
        QTest::newRow("previous") << int(Qt::Key_MediaPrevious) << PlayerAction::JumpBackward
                                  << PlayerAction::PreviousChannel;
        // Channel Up goes to the next channel, while the Up arrow and Page Up below go to the
        // previous one. The two groups run in opposite directions, so they can't be merged by
        // their names.
        QTest::newRow("channel up") << int(Qt::Key_ChannelUp) << PlayerAction::JumpForward << PlayerAction::NextChannel;
        QTest::newRow("channel down") << int(Qt::Key_ChannelDown) << PlayerAction::JumpBackward
                                      << PlayerAction::PreviousChannel;
        // The rewind and fast forward keys do nothing in the live player, yet J still jumps
        // backward there.
        QTest::newRow("rewind") << int(Qt::Key_AudioRewind) << PlayerAction::JumpBackward << PlayerAction::None;
        QTest::newRow("fast forward") << int(Qt::Key_AudioForward) << PlayerAction::JumpForward << PlayerAction::None;
        QTest::newRow("up") << int(Qt::Key_Up) << PlayerAction::None << PlayerAction::PreviousChannel;
        QTest::newRow("down") << int(Qt::Key_Down) << PlayerAction::None << PlayerAction::NextChannel;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << PlayerAction::None << PlayerAction::PreviousChannel;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << PlayerAction::None << PlayerAction::NextChannel;
        // The digit has a meaning in the live player only; on demand it gives None.
        QTest::newRow("0") << int(Qt::Key_0) << PlayerAction::None << PlayerAction::LastChannel;
        QTest::newRow("J") << int(Qt::Key_J) << PlayerAction::JumpBackward << PlayerAction::JumpBackward;
        QTest::newRow("M") << int(Qt::Key_M) << PlayerAction::ToggleMute << PlayerAction::ToggleMute;
        QTest::newRow("left") << int(Qt::Key_Left) << PlayerAction::None << PlayerAction::None;
        QTest::newRow("enter") << int(Qt::Key_Return) << PlayerAction::None << PlayerAction::None;
        // Back, volume and menu have actions in the general map but give None here, so a caller
        // can't take None to mean that the key has no use at all.
        QTest::newRow("back") << int(Qt::Key_Back) << PlayerAction::None << PlayerAction::None;
        QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << PlayerAction::None << PlayerAction::None;
        QTest::newRow("menu") << int(Qt::Key_Menu) << PlayerAction::None << PlayerAction::None;
    }
    void playerActions()
    {
        QFETCH(int, key);
        QFETCH(PlayerAction, onDemand);
        QFETCH(PlayerAction, live);
        // The second argument selects the player: false for on demand, true for live. A failed
        // QCOMPARE leaves the function, so the live result goes unchecked when the on-demand one
        // is wrong.
        QCOMPARE(Input::playerActionForKey(key, false), onDemand);
        QCOMPARE(Input::playerActionForKey(key, true), live);
    }

    void nearest_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<QList<QRectF>>("candidates");
        QTest::addColumn<Action>("direction");
        // An index into the row's candidates, with -1 for no suitable one. The order within each
        // list therefore matters, and the expected index changes if the rectangles are swapped.
        QTest::addColumn<int>("chosen");
        // Covers 100 to 150 on both axes; the distances in the rows below are measured from these
        // edges.
        const QRectF centre(100, 100, 50, 50);
        const QRectF farRightSameRow(400, 100, 50, 50);
        const QRectF nearRightLower(170, 300, 50, 50);
        // The lower one is only 20 away (170 - 150) but spans y 300 to 350, outside the row's 100
        // to 150. The other is 250 away (400 - 150) and shares the row, so index 1 wins.
        QTest::newRow("same row beats nearer but off the row")
            << centre << QList<QRectF>{nearRightLower, farRightSameRow} << Action::Right << 1;
        // Neither overlaps the row, so the gap of 20 beats the one of 450 and the choice isn't
        // left empty.
        QTest::newRow("off the row when nothing shares it")
            << centre << QList<QRectF>{nearRightLower, QRectF(600, 500, 50, 50)} << Action::Right << 0;
        // Both overlap the column. The gaps downward are 250 (400 - 150) and 50 (200 - 150), so
        // the second is chosen although it is smaller and not aligned at the left edge.
        QTest::newRow("nearest edge in the column")
            << centre << QList<QRectF>{QRectF(100, 400, 50, 50), QRectF(110, 200, 30, 30)} << Action::Down << 1;
        QTest::newRow("behind does not count")
            << centre << QList<QRectF>{QRectF(20, 100, 50, 50)} << Action::Right << -1;
        // It starts at 120, before the centre's right edge at 150, but ends at 170, beyond it.
        // Requiring a clear gap would make such a control unreachable.
        QTest::newRow("overlapping, reaching further right")
            << centre << QList<QRectF>{QRectF(120, 100, 50, 50)} << Action::Right << 0;
        // Its right edge at 400 is also past 150, but it starts at 0, left of the centre's 100.
        // Reaching further isn't enough when the candidate surrounds the starting rectangle.
        QTest::newRow("containing is not beyond")
            << centre << QList<QRectF>{QRectF(0, 0, 400, 400)} << Action::Right << -1;
        QTest::newRow("up") << centre << QList<QRectF>{QRectF(100, 0, 50, 50), QRectF(100, 300, 50, 50)} << Action::Up
                            << 0;
        // Both end at x 50, a gap of 50. The first spans y 160 to 210 and misses the row; the
        // second spans 110 to 160 and overlaps it by 40, so list order must not decide.
        QTest::newRow("left, equal distance: the one more in line")
            << centre << QList<QRectF>{QRectF(0, 160, 50, 50), QRectF(0, 110, 50, 50)} << Action::Left << 1;
        // The candidate would be a valid target for Right, so the -1 comes from the action alone.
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

// Guiless creates a QCoreApplication only: key codes and rectangles need no window or display.
QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
