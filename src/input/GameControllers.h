#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DeviceChanges;
class QWindow;
union SDL_Event;
struct _SDL_GameController;

// Game controllers as a remote: SDL's game-controller layer turns any pad it knows into the
// same buttons, and each becomes the key press and release the window already takes (see
// keyForButton()). A held direction repeats like a held key: first after kFirstRepeatMs, then
// faster and faster down to kFastestRepeatMs. Keys go to the window only while it is active.
// Nothing polls while no controller is connected: a device change the OS reports (or an
// event SDL posts itself) has SDL look again; a timer reads the open controllers.
class GameControllers : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kSlowestRepeatMs = 160;
    static constexpr int kFastestRepeatMs = 40;
    static constexpr double kRepeatQuickening = 0.85;
    static constexpr int kReadMs = 10;
    // The stick counts as pushed past half its way and as let go below a third of it.
    static constexpr int kStickPressed = 16384;
    static constexpr int kStickReleased = 10923;

    explicit GameControllers(QWindow *window, QObject *parent = nullptr);
    ~GameControllers() override;

    // The key a controller button sends, 0 for none (SDL_GameControllerButton values).
    static int keyForButton(int button);
    // False when SDL could not start its controller layer (logged once).
    bool available() const { return m_available; }
    int connected() const { return int(m_open.size()); }
    // The controllers are being read (only while one is connected).
    bool reading() const { return m_read.isActive(); }
    // Reads what SDL has: plugged and unplugged controllers, buttons and sticks.
    void readEvents();

signals:
    void connectedChanged();

private:
    struct Stick {
        int x = 0;
        int y = 0;
        int key = 0; // the direction it is held in, 0 when at rest
    };
    void handle(const SDL_Event &event);
    void open(int deviceIndex);
    void close(int instanceId);
    void moveStick(int instanceId, int axis, int value);
    void pressDirection(int key, int instanceId, bool stick);
    void releaseDirection(int key, int instanceId, bool stick);
    void sendKey(int key, bool press, bool autoRepeat = false);
    void repeat();
    // After the OS reports a change, SDL is asked a few times: a device node's permissions
    // and SDL's own notice may come a moment later.
    void lookAgainSoon();

    QPointer<QWindow> m_window;
    bool m_available = false;
    QHash<int, _SDL_GameController *> m_open; // by SDL instance id
    QHash<int, Stick> m_sticks;
    DeviceChanges *m_deviceChanges = nullptr;
    QTimer m_read;
    QTimer m_lookAgain;
    int m_looksLeft = 0;
    // The direction that repeats: its key and what holds it.
    int m_heldKey = 0;
    int m_heldBy = -1;
    bool m_heldByStick = false;
    QTimer m_repeat;
    double m_repeatMs = kSlowestRepeatMs;
};
