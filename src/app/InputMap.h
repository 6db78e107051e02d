#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a key means to the program, whatever keyboard or remote sent it. A remote that
// sends other key codes is one more row in actionForKey().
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
    SeekForward,
    SeekBackward,
};
Q_ENUM_NS(Action)

// inTextField: the key goes to an editable text, where Backspace deletes rather than goes back.
Action actionForKey(int key, bool inTextField = false);

// What a key means to a player filling the window, before actionForKey(): Space pauses
// there instead of activating; arrows, Enter and Back keep their meaning for the focus.
enum class PlayerAction {
    None,
    TogglePause, // Space, the media Play/Pause key
    Play,
    Pause,
    JumpBackward,     // J, the media Previous/Rewind keys: 10 s, on-demand video only
    JumpForward,      // L, the media Next/Forward keys
    ToggleMute,       // M
    ToggleFullScreen, // F
    CycleAudio,       // A
    CycleSubtitle,    // S
    Leave,            // the media Stop key: like Back
};
PlayerAction playerActionForKey(int key);
} // namespace Input
