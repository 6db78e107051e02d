/*
 * Turns game controller input into Qt key events for one window, so that the rest of the program
 * sees only keys. A timer, a device change reported by the OS or SDL's own event watch leads to
 * readEvents(), which drains SDL's queue into handle(). Plain buttons go straight to sendKey();
 * the D-pad and the left stick share one held direction, which pressDirection() and
 * releaseDirection() own and the repeat timer resends. Without a successful SDL start the object
 * stays inert.
 */
#include "GameControllers.h"

#include "platform/DeviceChanges.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <array>

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {
// When SDL should look again after the OS reported a change.
constexpr std::array kLookAgainMs{250, 1000, 3000};

bool isDeviceEvent(Uint32 type)
{
    // The joystick events only prompt a read; handle() does nothing with them.
    return type == SDL_CONTROLLERDEVICEADDED || type == SDL_CONTROLLERDEVICEREMOVED || type == SDL_JOYDEVICEADDED
        || type == SDL_JOYDEVICEREMOVED;
}

// SDL calls this for every event it posts, on the thread that posts it: a device that
// SDL notices by itself (a driver's own thread, a virtual controller) is read on the UI thread.
int SDLCALL posted(void *receiver, SDL_Event *event)
{
    // Queued, because the posting thread may not be the one that owns the open controllers and
    // timers.
    if (isDeviceEvent(event->type))
        QMetaObject::invokeMethod(static_cast<GameControllers *>(receiver), &GameControllers::readEvents,
                                  Qt::QueuedConnection);
    return 0;
}

bool isDirection(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}
} // namespace

GameControllers::GameControllers(QWindow *window, QObject *parent) : QObject(parent), m_window(window)
{
    // SDL stays out of the program's signals, window, sound and picture: only its
    // controller layer starts. The window's own activity decides where keys go.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Input is reported whether or not SDL thinks the program is in front; sendKey() makes that
    // decision from the window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qInfo().noquote() << QStringLiteral("Failed to start game controllers: ") + QString::fromUtf8(SDL_GetError());
        return;
    }
    // Set only once SDL has started, since readEvents() and the destructor rely on it before
    // touching SDL.
    m_available = true;
    SDL_AddEventWatch(posted, this);

    m_read.setInterval(kReadMs);
    connect(&m_read, &QTimer::timeout, this, &GameControllers::readEvents);
    m_repeat.setSingleShot(true);
    m_repeat.setTimerType(Qt::PreciseTimer);
    connect(&m_repeat, &QTimer::timeout, this, &GameControllers::repeat);
    m_lookAgain.setSingleShot(true);
    connect(&m_lookAgain, &QTimer::timeout, this, [this] {
        readEvents();
        lookAgainSoon();
    });
    m_deviceChanges = new DeviceChanges(this);
    connect(m_deviceChanges, &DeviceChanges::changed, this, [this] {
        readEvents();
        // A new change begins the whole series of looks again, even in the middle of an earlier
        // one.
        m_looksLeft = int(kLookAgainMs.size());
        lookAgainSoon();
    });
    // Controllers plugged in before the start.
    readEvents();
}

GameControllers::~GameControllers()
{
    if (!m_available)
        return;
    // The watch goes first, so that no event posted during the closing below reaches an object
    // being destroyed.
    SDL_DelEventWatch(posted, this);
    for (SDL_GameController *controller : std::as_const(m_open))
        SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GameControllers::keyForButton(int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Qt::Key_Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Qt::Key_Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Qt::Key_Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Qt::Key_Right;
    case SDL_CONTROLLER_BUTTON_A: return Qt::Key_Return;
    case SDL_CONTROLLER_BUTTON_B: return Qt::Key_Back;
    case SDL_CONTROLLER_BUTTON_START: return Qt::Key_MediaTogglePlayPause;
    // The players give these their meaning: a channel on in live TV, a jump in a video.
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Qt::Key_ChannelDown;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Qt::Key_ChannelUp;
    default: return 0;
    }
}

void GameControllers::readEvents()
{
    if (!m_available)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // Polling runs only while a controller is open; with none, device changes are what prompt a
    // read.
    if (m_open.isEmpty())
        m_read.stop();
    else if (!m_read.isActive())
        m_read.start();
}

void GameControllers::lookAgainSoon()
{
    if (m_looksLeft <= 0)
        return;
    // The table counts from the change, the timer from the previous look, so the waits are 250,
    // then 750, then 2000 ms.
    const int done = int(kLookAgainMs.size()) - m_looksLeft--;
    m_lookAgain.start(kLookAgainMs[done] - (done > 0 ? kLookAgainMs[done - 1] : 0));
}

void GameControllers::handle(const SDL_Event &event)
{
    switch (event.type) {
    // SDL gives a device index in the added event but an instance id in the removed one, so open()
    // and close() take different numbers.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int key = keyForButton(event.cbutton.button);
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Unmapped buttons, and those of a controller that is not open, are ignored.
        if (!key || !m_open.contains(event.cbutton.which))
            break;
        if (!isDirection(key))
            sendKey(key, down);
        else if (down)
            pressDirection(key, event.cbutton.which, false);
        else
            releaseDirection(key, event.cbutton.which, false);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            moveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    default: break;
    }
}

void GameControllers::open(int deviceIndex)
{
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device can be announced more than once; opening it again would replace its handle in the
    // map. A negative id means the index is no longer valid.
    if (id < 0 || m_open.contains(id))
        return;
    SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        qInfo().noquote() << QStringLiteral("Failed to open a game controller: ") + QString::fromUtf8(SDL_GetError());
        return;
    }
    m_open.insert(id, controller);
    qInfo().noquote() << QStringLiteral("Game controller connected: ")
            + QString::fromUtf8(SDL_GameControllerName(controller));
    emit connectedChanged();
}

void GameControllers::close(int instanceId)
{
    SDL_GameController *controller = m_open.take(instanceId);
    if (!controller)
        return;
    // An unplugged controller sends no release of its own, so a direction it held would repeat on
    // without this.
    if (m_heldKey && m_heldBy == instanceId)
        releaseDirection(m_heldKey, instanceId, m_heldByStick);
    m_sticks.remove(instanceId);
    qInfo().noquote() << QStringLiteral("Game controller disconnected: ")
            + QString::fromUtf8(SDL_GameControllerName(controller));
    // Closed only after its name was logged, as the handle is invalid from here on.
    SDL_GameControllerClose(controller);
    emit connectedChanged();
}

// The stick points where it is pushed furthest; once held, a direction stays until the
// stick comes back below kStickReleased, so that a hand's tremor near the edge sends nothing.
void GameControllers::moveStick(int instanceId, int axis, int value)
{
    if (!m_open.contains(instanceId))
        return;
    // A controller's first movement creates its entry.
    Stick &stick = m_sticks[instanceId];
    (axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y) = value;
    const int across = std::abs(stick.x);
    const int along = std::abs(stick.y);
    int fresh = 0;
    // An exact diagonal counts as vertical, because across must be strictly greater.
    if (std::max(across, along) > kStickPressed)
        fresh
            = across > along ? (stick.x > 0 ? Qt::Key_Right : Qt::Key_Left) : (stick.y > 0 ? Qt::Key_Down : Qt::Key_Up);
    // How far the stick is still pushed towards its held direction; negative once it has crossed
    // to the opposite side.
    int still = 0;
    switch (stick.key) {
    case Qt::Key_Up: still = -stick.y; break;
    case Qt::Key_Down: still = stick.y; break;
    case Qt::Key_Left: still = -stick.x; break;
    case Qt::Key_Right: still = stick.x; break;
    default: break;
    }
    // With Right held and the push between the two thresholds, fresh is 0 and Right stays. If a
    // downward push then passes kStickPressed and exceeds the sideways one, fresh is Down and
    // takes over at once.
    const int key = stick.key && still > kStickReleased && (!fresh || fresh == stick.key) ? stick.key : fresh;
    if (key == stick.key)
        return;
    if (stick.key)
        releaseDirection(stick.key, instanceId, true);
    stick.key = key;
    if (key)
        pressDirection(key, instanceId, true);
}

void GameControllers::pressDirection(int key, int instanceId, bool stick)
{
    // One direction is held at a time across all controllers, D-pad and stick alike: the latest
    // press wins, and the earlier key is released first so that presses and releases stay paired.
    if (m_heldKey)
        sendKey(m_heldKey, false);
    m_heldKey = key;
    m_heldBy = instanceId;
    m_heldByStick = stick;
    sendKey(key, true);
    m_repeatMs = kSlowestRepeatMs;
    m_repeat.start(kFirstRepeatMs);
}

void GameControllers::releaseDirection(int key, int instanceId, bool stick)
{
    // Only the press that holds the direction can end it. After Right and then Up, Right was
    // already released by pressDirection(), so letting go of it must not stop Up.
    if (key != m_heldKey || instanceId != m_heldBy || stick != m_heldByStick)
        return;
    m_repeat.stop();
    m_heldKey = 0;
    sendKey(key, false);
}

void GameControllers::repeat()
{
    if (!m_heldKey)
        return;
    // The timer is single-shot, so each repeat starts the next with the current interval and then
    // scales that interval, down to kFastestRepeatMs at the least. A new press resets it to
    // kSlowestRepeatMs.
    m_repeat.start(int(m_repeatMs));
    m_repeatMs = std::max<double>(kFastestRepeatMs, m_repeatMs * kRepeatQuickening);
    sendKey(m_heldKey, true, true);
}

void GameControllers::sendKey(int key, bool press, bool autoRepeat)
{
    // An inactive window gets no keys, though the held direction and its repeat are still tracked.
    if (!m_window || !m_window->isActive())
        return;
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
    // Delivered at once and through the window's event filters, so a FocusNavigator on this window
    // handles it like a keyboard's key.
    QCoreApplication::sendEvent(m_window, &event);
}
