/*
 * Turns the window's key presses into player commands and keeps the short-lived texts and the
 * activity flag that the controls show. A press enters through the event filter on the window, is
 * dropped unless the item is listening, counts as activity, is mapped to an action and then
 * performed; whatever is not taken goes on to the window's other handlers. Three single-shot
 * timers end the label, the activity and the seek text. The player's signals drive the times, so a
 * seek started elsewhere shows its text too.
 */
#include "PlayerKeys.h"

#include "shell/App.h"
#include "input/FocusNavigator.h"
#include "MediaPlayerScreenModel.h"
#include "base/AssignNotified.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <cmath>

namespace {
// Back is not among these keys, so it still works while the controls are hidden.
bool movesOrActivates(int key)
{
    using Input::Action;
    switch (Input::actionForKey(key)) {
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::Activate: return true;
    default: return false;
    }
}
} // namespace

PlayerKeys::PlayerKeys(QQuickItem *parent) : QQuickItem(parent)
{
    m_labelTimer.setSingleShot(true);
    m_labelTimer.setInterval(kLabelMs);
    connect(&m_labelTimer, &QTimer::timeout, this, [this] {
        m_label.clear();
        emit labelChanged();
    });
    m_activeTimer.setSingleShot(true);
    m_activeTimer.setInterval(kActiveMs);
    connect(&m_activeTimer, &QTimer::timeout, this, [this] {
        m_active = false;
        emit activeChanged();
    });
    // This timer is itself the state: seekText() is empty unless it runs. A single-shot timer is
    // already inactive when it emits timeout, so the notification below makes readers fetch the
    // empty text.
    m_seekTextTimer.setSingleShot(true);
    m_seekTextTimer.setInterval(kSeekTextMs);
    connect(&m_seekTextTimer, &QTimer::timeout, this, &PlayerKeys::seekTextChanged);
}

PlayerKeys::~PlayerKeys() { watch(nullptr); }

void PlayerKeys::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    // Only the connections made here are cut; others that this object may have with the player
    // stay.
    for (const QMetaObject::Connection &watch : std::as_const(m_playerWatch))
        disconnect(watch);
    m_playerWatch.clear();
    m_player = player;
    // Stopped before the notifications below, or the new player's times would appear as the result
    // of the old player's seek.
    m_seekTextTimer.stop();
    if (m_player) {
        // The seek text follows the player to where the seek lands.
        const auto timesChanged = [this] {
            emit timesTextChanged();
            if (m_seekTextTimer.isActive())
                emit seekTextChanged();
        };
        // The end is watched as well because timesText() changes over to the duration there, even
        // if the position stays put.
        m_playerWatch = {
            connect(m_player, &MpvPlayer::seekRequested, this, &PlayerKeys::showSeekText),
            connect(m_player, &MpvPlayer::positionChanged, this, timesChanged),
            connect(m_player, &MpvPlayer::durationChanged, this, timesChanged),
            connect(m_player, &MpvPlayer::endReachedChanged, this, timesChanged),
        };
    }
    emit playerChanged();
    emit timesTextChanged();
    emit seekTextChanged();
}

void PlayerKeys::setSeekable(bool seekable)
{
    assignNotified(m_seekable, seekable, this, &PlayerKeys::seekableChanged);
}

void PlayerKeys::setChannels(bool channels)
{
    assignNotified(m_channels, channels, this, &PlayerKeys::channelsChanged);
}

void PlayerKeys::setRevealFirst(bool revealFirst)
{
    assignNotified(m_revealFirst, revealFirst, this, &PlayerKeys::revealFirstChanged);
}

QString PlayerKeys::timesText() const
{
    if (!m_player)
        return {};
    // A stream may claim any time: held to what the text can show.
    const auto micro = [](double seconds) { return qint64(std::fmin(std::fmax(seconds, 0.0), 1e9) * 1e6); };
    // At the end, whatever the last frame's time: the end.
    const double position = m_player->endReached() ? m_player->duration() : m_player->position();
    // A position of 75 s and a duration of 3600 s give "01:15 / 01:00:00". A NaN counts as 0, and
    // the upper bound of 1e9 s makes 1e15 microseconds, which fits a qint64.
    return formatDuration(micro(position)) + QStringLiteral(" / ") + formatDuration(micro(m_player->duration()));
}

QString PlayerKeys::seekText() const { return m_seekTextTimer.isActive() ? timesText() : QString(); }

void PlayerKeys::replay()
{
    if (!m_player)
        return;
    // The player holds its last frame at the end, so it has to be moved away before playing has
    // anything to show.
    m_player->seek(0);
    m_player->play();
}

void PlayerKeys::showSeekText()
{
    m_seekTextTimer.start();
    emit seekTextChanged();
}

void PlayerKeys::poke()
{
    // Restarted by each call, so the flag drops kActiveMs after the last activity, not the first;
    // the signal goes out only on the change.
    m_activeTimer.start();
    if (!m_active) {
        m_active = true;
        emit activeChanged();
    }
}

void PlayerKeys::itemChange(ItemChange change, const ItemChangeData &data)
{
    // The window is null when the item leaves its scene, which only removes the filter.
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

// Installed after the window's focus navigator, so this filter sees each key first.
void PlayerKeys::watch(QQuickWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool PlayerKeys::listening() const
{
    if (!m_player || !window() || !isVisible())
        return false;
    // An open dialog keeps every key for its own controls.
    const App *app = App::instance();
    const FocusNavigator *navigator = app ? app->navigator() : nullptr;
    // Without a navigator there is no dialog scope to respect, so the keys are taken.
    return !navigator || navigator->focusScope() == window()->contentItem();
}

bool PlayerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || !listening())
        return false;
    // Read before poke(), which sets the flag and would hide that the controls were out of sight.
    const bool wasActive = m_active;
    poke();
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Where channels change, a live stream's meaning of the keys; elsewhere a video's (jumps
    // pass on where nothing is sought).
    const Input::PlayerAction action = Input::playerActionForKey(key->key(), m_channels);
    // With the controls hidden, the first arrow is swallowed and shows them; a second within
    // kActiveMs reaches the focus. Keys with a player action skip this and act at once.
    if (m_revealFirst && !wasActive && action == Input::PlayerAction::None && movesOrActivates(key->key())) {
        key->accept();
        return true;
    }
    if (!perform(action, key->isAutoRepeat()))
        return false;
    key->accept();
    return true;
}

// Needs a player and a window; eventFilter() has checked both through listening() and its
// comparison with m_window.
bool PlayerKeys::perform(Input::PlayerAction action, bool autoRepeat)
{
    using Input::PlayerAction;
    // Held down, a toggle would flicker; jumps and channel steps may repeat.
    const bool toggle = action != PlayerAction::JumpBackward && action != PlayerAction::JumpForward
        && action != PlayerAction::PreviousChannel && action != PlayerAction::NextChannel;
    // A repeated toggle is consumed without acting, or a held Space would go on to the focused
    // button. None also lands here and returns false, so held arrows keep moving the focus.
    if (toggle && autoRepeat)
        return action != PlayerAction::None;
    switch (action) {
    case PlayerAction::None: return false;
    case PlayerAction::TogglePause:
    case PlayerAction::Play:
        // At the end, playing means from the beginning.
        if (m_player->endReached())
            replay();
        else if (action == PlayerAction::Play)
            m_player->play();
        else
            m_player->togglePause();
        return true;
    case PlayerAction::Pause: m_player->pause(); return true;
    case PlayerAction::JumpBackward:
    case PlayerAction::JumpForward:
        if (!m_seekable)
            return false;
        m_player->seekRelative(action == PlayerAction::JumpForward ? kJumpSeconds : -kJumpSeconds);
        return true;
    case PlayerAction::ToggleMute:
        // The label tells what the press did; the muted property follows a moment later.
        showLabel(m_player->muted() ? tr("Sound on") : tr("Sound off"));
        m_player->toggleMute();
        return true;
    case PlayerAction::ToggleFullScreen:
        m_window->setVisibility(m_window->visibility() == QWindow::FullScreen ? QWindow::Windowed
                                                                              : QWindow::FullScreen);
        return true;
    // The track is switched synchronously, so the returned text already names the new one.
    case PlayerAction::CycleAudio: showLabel(m_player->cycleAudio()); return true;
    case PlayerAction::CycleSubtitle: showLabel(m_player->cycleSubtitle()); return true;
    case PlayerAction::PreviousChannel:
    case PlayerAction::NextChannel:
        if (!m_channels)
            return false;
        emit channelStepRequested(action == PlayerAction::NextChannel ? 1 : -1);
        return true;
    case PlayerAction::LastChannel:
        if (!m_channels)
            return false;
        emit lastChannelRequested();
        return true;
    case PlayerAction::Leave:
        if (const App *app = App::instance(); app && app->navigator())
            emit app->navigator()->backRequested();
        return true;
    }
    return false;
}

void PlayerKeys::showLabel(const QString &text)
{
    m_label = text;
    emit labelChanged();
    // Starting again gives a label that replaces another its full time.
    m_labelTimer.start();
}
