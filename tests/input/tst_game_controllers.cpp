// Game controllers as a remote, driven through SDL's virtual controller: each button and
// stick direction becomes its key press and release on the active window, plugging in and
// out is noticed without being polled for, and a held direction repeats like a held key.
#include "input/GameControllers.h"

#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {
// Plain values copied out of each event, since the event object itself is gone once delivery ends.
// A false press is a release, and atMs is read from the recorder's clock.
struct KeyRecord {
    int key;
    bool press;
    bool autoRepeat;
    qint64 atMs;
};

// The key events a window gets, with when they came.
class KeyRecorder : public QObject
{
public:
    explicit KeyRecorder(QWindow &window) { window.installEventFilter(this); }
    QList<KeyRecord> keys;
    // Has to be started before the first key arrives, as elapsed() means nothing on a timer that
    // never ran; init() does so.
    QElapsedTimer clock;

    // Repeats count as presses here, so the difference between neighbouring times is the gap
    // before each repeat.
    QList<qint64> pressTimes(int key) const
    {
        QList<qint64> times;
        for (const KeyRecord &record : keys)
            if (record.press && record.key == key)
                times.append(record.atMs);
        return times;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            keys.append({key->key(), event->type() == QEvent::KeyPress, key->isAutoRepeat(), clock.elapsed()});
        }
        // Returning false lets the event go on to the window, so recording does not change what
        // the window gets.
        return false;
    }
};

// A pad with every standard button and axis, as SDL's virtual joystick: button i is SDL's
// controller button i, axis i its controller axis i.
class VirtualPad
{
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each button or axis the pad claims to have. With SDL's six controller axes,
        // (1u << 6) - 1 is 63, which sets bits 0 to 5.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        // A failed attach gives a negative index, which plugged() reports. The index may shift as
        // devices come and go, so the instance ID, which stays the same, is kept for later
        // lookups.
        m_index = SDL_JoystickAttachVirtualEx(&desc);
        m_id = SDL_JoystickGetDeviceInstanceID(m_index);
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return m_index >= 0; }
    // m_index serves only as the plugged-in flag here; the index to detach is looked up afresh
    // from the ID. Setting it to -1 lets the destructor call this again without a second detach.
    void unplug()
    {
        if (m_index >= 0)
            SDL_JoystickDetachVirtual(deviceIndex());
        m_index = -1;
    }
    // SDL holds the new state back until its next joystick update, so of two changes made between
    // reads only the later is seen.
    void button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick(), button, down ? 1 : 0); }
    void axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick(), axis, Sint16(value)); }

private:
    // SDL finds only joysticks that have been opened, and the pad does not open itself. The tests
    // therefore wait until connected() is 1 before moving anything.
    SDL_Joystick *joystick() const { return SDL_JoystickFromInstanceID(m_id); }
    int deviceIndex() const
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id)
                return i;
        return -1;
    }
    int m_index = -1;
    SDL_JoystickID m_id = -1;
};
} // namespace

using Steps = QList<QPoint>;          // where the left stick is put, one read after another
using Keys = QList<QPair<int, bool>>; // key, pressed
// The data columns carry their values through Qt's meta-type system. The alias for Keys also keeps
// the comma in QPair<int, bool> out of the macro's argument.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Keys)

class TestGameControllers : public QObject
{
    Q_OBJECT
    QWindow *m_window = nullptr;
    GameControllers *m_controllers = nullptr;
    KeyRecorder *m_recorder = nullptr;

    // Leaves out the time and the repeat mark, so an unexpected repeat shows up as one more press
    // and fails the comparison.
    Keys recorded() const
    {
        Keys keys;
        // m_recorder points to a non-const object even in this const method; as_const keeps the
        // loop from detaching the list.
        for (const KeyRecord &record : std::as_const(m_recorder->keys))
            keys.append({record.key, record.press});
        return keys;
    }

private slots:
    void init()
    {
        m_window = new QWindow;
        m_window->resize(200, 200);
        m_window->show();
        m_window->requestActivate();
        // Keys go to the active window, so without this wait early ones could be missed.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_controllers = new GameControllers(m_window);
        QVERIFY(m_controllers->available());
        m_recorder = new KeyRecorder(*m_window);
        m_recorder->clock.start();
    }
    void cleanup()
    {
        // The recorder goes first, which takes its event filter off, and the controllers go while
        // the window they were given still exists.
        delete m_recorder;
        delete m_controllers;
        delete m_window;
    }

    // Pressed and let go, then A as a marker that everything before it has been read.
    void buttons_data()
    {
        QTest::addColumn<int>("button");
        // 0 stands for a button that must send nothing.
        QTest::addColumn<int>("key");
        QTest::newRow("D-pad up") << int(SDL_CONTROLLER_BUTTON_DPAD_UP) << int(Qt::Key_Up);
        QTest::newRow("D-pad down") << int(SDL_CONTROLLER_BUTTON_DPAD_DOWN) << int(Qt::Key_Down);
        QTest::newRow("D-pad left") << int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << int(Qt::Key_Left);
        QTest::newRow("D-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << int(Qt::Key_Right);
        QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A) << int(Qt::Key_Return);
        QTest::newRow("B") << int(SDL_CONTROLLER_BUTTON_B) << int(Qt::Key_Back);
        QTest::newRow("Start") << int(SDL_CONTROLLER_BUTTON_START) << int(Qt::Key_MediaTogglePlayPause);
        QTest::newRow("left shoulder") << int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) << int(Qt::Key_ChannelDown);
        QTest::newRow("right shoulder") << int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) << int(Qt::Key_ChannelUp);
        QTest::newRow("X sends nothing") << int(SDL_CONTROLLER_BUTTON_X) << 0;
        QTest::newRow("guide sends nothing") << int(SDL_CONTROLLER_BUTTON_GUIDE) << 0;
    }
    void buttons()
    {
        QFETCH(int, button);
        QFETCH(int, key);
        VirtualPad pad;
        QVERIFY(pad.plugged());
        QTRY_COMPARE(m_controllers->connected(), 1);
        pad.button(button, true);
        // A read after each change is needed: pressed and let go between two reads, the button
        // would look untouched.
        m_controllers->readEvents();
        pad.button(button, false);
        m_controllers->readEvents();
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        m_controllers->readEvents();
        // D-pad up gives Up pressed, Up released, Return pressed; X gives Return pressed alone; A
        // gives Return pressed, released and pressed again.
        Keys expected;
        if (key)
            expected << qMakePair(key, true) << qMakePair(key, false);
        expected << qMakePair(int(Qt::Key_Return), true);
        QCOMPARE(recorded(), expected);
    }

    void stick_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Keys>("keys");
        const int right = Qt::Key_Right;
        QTest::newRow("right and back") << Steps{{30000, 0}, {0, 0}} << Keys{{right, true}, {right, false}};
        QTest::newRow("left") << Steps{{-30000, 0}, {0, 0}} << Keys{{Qt::Key_Left, true}, {Qt::Key_Left, false}};
        QTest::newRow("up") << Steps{{0, -30000}, {0, 0}} << Keys{{Qt::Key_Up, true}, {Qt::Key_Up, false}};
        QTest::newRow("down") << Steps{{0, 32767}, {0, 0}} << Keys{{Qt::Key_Down, true}, {Qt::Key_Down, false}};
        QTest::newRow("a slight push sends nothing") << Steps{{12000, -12000}, {0, 0}} << Keys{};
        // At 30000 against 20000 only Right is pressed; Down must not appear, though 20000 is a
        // firm enough push in the rows below.
        QTest::newRow("diagonal: the axis pushed further")
            << Steps{{30000, 20000}, {30000, 0}, {0, 0}} << Keys{{right, true}, {right, false}};
        // Pressing takes a further push than holding: 12000 sends nothing from rest, yet keeps a
        // key held that 20000 pressed. The next row shows that 8000 releases it.
        QTest::newRow("easing off a little keeps it held")
            << Steps{{20000, 0}, {12000, 0}, {20000, 0}, {0, 0}} << Keys{{right, true}, {right, false}};
        QTest::newRow("back near the middle lets go")
            << Steps{{20000, 0}, {8000, 0}, {20000, 0}, {0, 0}}
            << Keys{{right, true}, {right, false}, {right, true}, {right, false}};
        // Right has to be released before Down is pressed, so two directions are never held at
        // once.
        QTest::newRow("turned from right to down")
            << Steps{{30000, 0}, {5000, 30000}, {0, 0}}
            << Keys{{right, true}, {right, false}, {Qt::Key_Down, true}, {Qt::Key_Down, false}};
    }
    void stick()
    {
        QFETCH(Steps, steps);
        QFETCH(Keys, keys);
        VirtualPad pad;
        QTRY_COMPARE(m_controllers->connected(), 1);
        m_controllers->readEvents();
        m_recorder->keys.clear(); // what the stick's first report at rest might send
        for (const QPoint &step : steps) {
            // Both axes are set before the one read, so a step counts as a single position and not
            // as two moves.
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, step.x());
            pad.axis(SDL_CONTROLLER_AXIS_LEFTY, step.y());
            m_controllers->readEvents();
        }
        QCOMPARE(recorded(), keys);
    }

    // Plugged in and out while running: noticed without a read asked for, reading only while
    // one is connected, and a direction held when it goes is let go.
    void hotPlug()
    {
        // Holds only because each test's pad is a local that detaches itself when the test
        // function ends.
        QCOMPARE(m_controllers->connected(), 0);
        QVERIFY(!m_controllers->reading());
        auto pad = std::make_unique<VirtualPad>();
        QTRY_COMPARE(m_controllers->connected(), 1);
        QVERIFY(m_controllers->reading());
        pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        // No readEvents() here: the waiting macro runs the event loop, and the controllers must
        // read by themselves.
        QTRY_COMPARE(recorded(), (Keys{{Qt::Key_Right, true}}));
        pad.reset();
        QTRY_COMPARE(m_controllers->connected(), 0);
        QVERIFY(!m_controllers->reading());
        // Compared without waiting, so the release must already be sent when the count drops to 0.
        // The pad never reported the button as let go.
        QCOMPARE(recorded(), (Keys{{Qt::Key_Right, true}, {Qt::Key_Right, false}}));
        // Longer than the delay before a first repeat, so a repeat left running for the lost pad
        // would be caught.
        QTest::qWait(GameControllers::kFirstRepeatMs + 100);
        QCOMPARE(m_recorder->keys.size(), 2);

        VirtualPad second;
        QTRY_COMPARE(m_controllers->connected(), 1);
        second.button(SDL_CONTROLLER_BUTTON_B, true);
        // Two records are left from the first pad, so the third is the new pad's Back.
        QTRY_COMPARE(recorded().size(), 3);
        QCOMPARE(recorded().last(), qMakePair(int(Qt::Key_Back), true));
    }

    // Held for 1.5 s: a first repeat after kFirstRepeatMs, then ever faster to the pace of a
    // held key, and nothing once let go.
    void repeat_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("D-pad") << false;
        QTest::newRow("stick") << true;
    }
    void repeat()
    {
        QFETCH(bool, stick);
        VirtualPad pad;
        QTRY_COMPARE(m_controllers->connected(), 1);
        m_controllers->readEvents();
        m_recorder->keys.clear();
        const auto hold = [&](bool down) {
            if (stick)
                pad.axis(SDL_CONTROLLER_AXIS_LEFTY, down ? 32767 : 0);
            else
                pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down);
            // Reading at once ties the recorded time to the change itself, not to the controllers'
            // next own read.
            m_controllers->readEvents();
        };
        hold(true);
        QTest::qWait(1500);
        hold(false);
        const QList<qint64> presses = m_recorder->pressTimes(Qt::Key_Down);
        // More than ten presses mean at least ten gaps, which the indexing and the slice of five
        // below rely on.
        QVERIFY2(presses.size() > 10, qPrintable(QString::number(presses.size())));
        QVERIFY(!m_recorder->keys.first().autoRepeat);
        QVERIFY(m_recorder->keys[1].autoRepeat);
        QList<qint64> gaps;
        for (qsizetype i = 1; i < presses.size(); ++i)
            gaps.append(presses[i] - presses[i - 1]);
        // The first gap runs from the real press to the first repeat. The 2 ms allow for timer
        // rounding, the 100 ms for a slow machine.
        QVERIFY2(gaps[0] >= GameControllers::kFirstRepeatMs - 2 && gaps[0] < GameControllers::kFirstRepeatMs + 100,
                 qPrintable(QString::number(gaps[0])));
        QVERIFY2(gaps[1] < gaps[0] && gaps[1] >= GameControllers::kSlowestRepeatMs - 2,
                 qPrintable(QString::number(gaps[1])));
        // The last ones come at the fastest pace (a busy machine may stretch one or two).
        QList<qint64> last = gaps.mid(gaps.size() - 5);
        // Once sorted, last[2] is the middle of five, so two stretched gaps do no harm: 50, 50,
        // 51, 90 and 120 would give 51.
        std::sort(last.begin(), last.end());
        QVERIFY2(last[2] <= GameControllers::kFastestRepeatMs + 15, qPrintable(QString::number(last[2])));
        QCOMPARE(m_recorder->keys.last().press, false);
        const qsizetype count = m_recorder->keys.size();
        QTest::qWait(300);
        QCOMPARE(m_recorder->keys.size(), count);
    }
};

// Provides an application object with window support, which QWindow needs. SDL_MAIN_HANDLED, set
// before SDL.h is included, keeps SDL from renaming this main().
QTEST_MAIN(TestGameControllers)
#include "tst_game_controllers.moc"
