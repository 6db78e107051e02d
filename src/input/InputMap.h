#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a key means to the program, whatever keyboard, remote or game controller sent it:
// one table (actionForKey) of the keys they send, with Windows' WM_APPCOMMAND buttons, which
// Qt turns into the same keys. A remote that sends other key codes is one more row there.
namespace Input {
Q_NAMESPACE
QML_ELEMENT

enum class Action {
    None,
    Up,
    Down,
    Left,
    Right,
    Activate, // Enter, Return, Space, Select
    Back,     // Escape, Back, Backspace outside a text field
    PlayPause,
    Play,
    Pause,
    Stop,
    Next,
    Previous,
    Rewind,
    FastForward,
    ChannelUp,
    ChannelDown,
    // Known, and left to the system (its volume and its indicator) and to the focused control.
    VolumeUp,
    VolumeDown,
    Mute,
    Menu,
};
Q_ENUM_NS(Action)

// inTextField: the key goes to an editable text, where Backspace deletes rather than goes back.
Action actionForKey(int key, bool inTextField = false);

// What a key means to a player filling the window, before actionForKey()'s meaning for the
// focus: Space pauses there instead of activating; arrows, Enter and Back keep their meaning
// for the focus, except that a live channel moves with Up and Down.
enum class PlayerAction {
    None,
    TogglePause, // Space, Play/Pause
    Play,
    Pause,
    JumpBackward,     // J, Previous, Rewind, Channel-: 10 s, on-demand video only
    JumpForward,      // L, Next, Fast Forward, Channel+
    ToggleMute,       // M
    ToggleFullScreen, // F
    CycleAudio,       // A
    CycleSubtitle,    // S
    Leave,            // Stop: like Back
    PreviousChannel,  // live: Up, Page Up, Previous, Channel-
    NextChannel,      // live: Down, Page Down, Next, Channel+
    LastChannel,      // live: 0, the channel watched before
};
Q_ENUM_NS(PlayerAction)
PlayerAction playerActionForKey(int key, bool live);
} // namespace Input
