/*
 * Translates key codes into meanings in two layers, with no state between calls. A single table
 * gives a key its general action. The player's lookup tries its own keyboard keys first and passes
 * what is left through that same table, then turns the general action into a player one according
 * to whether the stream is live. A row added to the table for an existing action therefore reaches
 * the player too, unless the player's first switch already claims that key.
 */
#include "InputMap.h"

#include <algorithm>
#include <iterator>

namespace Input {

namespace {
struct KeyMeaning {
    int key;
    Action action;
};

// The keys of keyboards and remotes. Windows' media buttons (WM_APPCOMMAND) arrive as the
// same Qt keys: play, pause, play/pause, stop, next and previous track, rewind, fast
// forward, channel up and down, volume, browser back (as Back) and forward.
constexpr KeyMeaning kKeys[] = {
    {Qt::Key_Up, Action::Up},
    {Qt::Key_Down, Action::Down},
    {Qt::Key_Left, Action::Left},
    {Qt::Key_Right, Action::Right},
    {Qt::Key_Enter, Action::Activate},
    {Qt::Key_Return, Action::Activate},
    {Qt::Key_Space, Action::Activate},
    {Qt::Key_Select, Action::Activate},
    {Qt::Key_Escape, Action::Back},
    {Qt::Key_Back, Action::Back},
    {Qt::Key_Backspace, Action::Back},
    {Qt::Key_MediaTogglePlayPause, Action::PlayPause},
    {Qt::Key_MediaPlay, Action::Play},
    {Qt::Key_Play, Action::Play},
    {Qt::Key_MediaPause, Action::Pause},
    {Qt::Key_MediaStop, Action::Stop},
    {Qt::Key_Stop, Action::Stop},
    {Qt::Key_MediaNext, Action::Next},
    {Qt::Key_MediaPrevious, Action::Previous},
    {Qt::Key_AudioRewind, Action::Rewind},
    {Qt::Key_AudioForward, Action::FastForward},
    {Qt::Key_Forward, Action::FastForward},
    {Qt::Key_ChannelUp, Action::ChannelUp},
    {Qt::Key_ChannelDown, Action::ChannelDown},
    {Qt::Key_VolumeUp, Action::VolumeUp},
    {Qt::Key_VolumeDown, Action::VolumeDown},
    {Qt::Key_VolumeMute, Action::Mute},
    {Qt::Key_Menu, Action::Menu},
};
} // namespace

Action actionForKey(int key, bool inTextField)
{
    // This has to come before the search, because the table's row would turn Backspace into Back.
    // No other key is exempt: Space in a text field still yields Activate.
    if (key == Qt::Key_Backspace && inTextField)
        return Action::None;
    // The scan stops at the first match, so if a key had two rows the later one would have no
    // effect.
    const auto found
        = std::find_if(std::begin(kKeys), std::end(kKeys), [key](const KeyMeaning &row) { return row.key == key; });
    return found == std::end(kKeys) ? Action::None : found->action;
}

PlayerAction playerActionForKey(int key, bool live)
{
    // The player's own keyboard keys.
    switch (key) {
    // Caught before the table, which knows Space as Activate, an action the second switch maps to
    // None.
    case Qt::Key_Space: return PlayerAction::TogglePause;
    case Qt::Key_J: return PlayerAction::JumpBackward;
    case Qt::Key_L: return PlayerAction::JumpForward;
    case Qt::Key_M: return PlayerAction::ToggleMute;
    case Qt::Key_F: return PlayerAction::ToggleFullScreen;
    case Qt::Key_A: return PlayerAction::CycleAudio;
    case Qt::Key_S: return PlayerAction::CycleSubtitle;
    case Qt::Key_0: return live ? PlayerAction::LastChannel : PlayerAction::None;
    case Qt::Key_PageUp: return live ? PlayerAction::PreviousChannel : PlayerAction::None;
    case Qt::Key_PageDown: return live ? PlayerAction::NextChannel : PlayerAction::None;
    default: break;
    }
    // The table's keys: a live stream moves among channels where a video jumps.
    switch (actionForKey(key)) {
    case Action::PlayPause: return PlayerAction::TogglePause;
    case Action::Play: return PlayerAction::Play;
    case Action::Pause: return PlayerAction::Pause;
    case Action::Stop: return PlayerAction::Leave;
    case Action::Up: return live ? PlayerAction::PreviousChannel : PlayerAction::None;
    case Action::Down: return live ? PlayerAction::NextChannel : PlayerAction::None;
    // Track and channel keys share a result: Key_MediaPrevious gives PreviousChannel when live is
    // true and JumpBackward when it is false.
    case Action::Previous:
    case Action::ChannelDown: return live ? PlayerAction::PreviousChannel : PlayerAction::JumpBackward;
    case Action::Next:
    case Action::ChannelUp: return live ? PlayerAction::NextChannel : PlayerAction::JumpForward;
    case Action::Rewind: return live ? PlayerAction::None : PlayerAction::JumpBackward;
    case Action::FastForward: return live ? PlayerAction::None : PlayerAction::JumpForward;
    // None does not mean the key is unknown: Enter ends here, yet actionForKey() still reports
    // Activate for it.
    default: return PlayerAction::None;
    }
}

} // namespace Input
