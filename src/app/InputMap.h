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
    Activate,     // Enter, Return, Space, Select
    Back,         // Escape, Back, Backspace outside a text field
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
} // namespace Input
