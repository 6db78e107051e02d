/*
 * Two stateless tables translate Qt key codes, one for the program at large and one for a player
 * filling the window. A key without a row gives None, which tells the caller that the table has no
 * use for it.
 */
#include "InputMap.h"

namespace Input {

Action actionForKey(int key, bool inTextField)
{
    switch (key) {
    case Qt::Key_Up: return Action::Up;
    case Qt::Key_Down: return Action::Down;
    case Qt::Key_Left: return Action::Left;
    case Qt::Key_Right: return Action::Right;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
    case Qt::Key_Select: return Action::Activate;
    case Qt::Key_Escape:
    case Qt::Key_Back: return Action::Back;
    // Only this row reads inTextField; Space, for one, gives Activate in a text field too.
    case Qt::Key_Backspace: return inTextField ? Action::None : Action::Back;
    case Qt::Key_MediaTogglePlayPause: return Action::PlayPause;
    case Qt::Key_MediaPlay:
    case Qt::Key_Play: return Action::Play;
    case Qt::Key_MediaPause: return Action::Pause;
    case Qt::Key_MediaStop:
    case Qt::Key_Stop: return Action::Stop;
    case Qt::Key_MediaNext:
    case Qt::Key_AudioForward:
    case Qt::Key_Forward: return Action::SeekForward;
    case Qt::Key_MediaPrevious:
    case Qt::Key_AudioRewind: return Action::SeekBackward;
    default: return Action::None;
    }
}

// Arrows, Enter, Select, Escape, Back and Backspace have no row here and give None, which leaves
// them to actionForKey().
PlayerAction playerActionForKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause: return PlayerAction::TogglePause;
    case Qt::Key_MediaPlay:
    case Qt::Key_Play: return PlayerAction::Play;
    case Qt::Key_MediaPause: return PlayerAction::Pause;
    case Qt::Key_J:
    case Qt::Key_MediaPrevious:
    case Qt::Key_AudioRewind: return PlayerAction::JumpBackward;
    case Qt::Key_L:
    case Qt::Key_MediaNext:
    case Qt::Key_AudioForward:
    case Qt::Key_Forward: return PlayerAction::JumpForward;
    case Qt::Key_M: return PlayerAction::ToggleMute;
    case Qt::Key_F: return PlayerAction::ToggleFullScreen;
    case Qt::Key_A: return PlayerAction::CycleAudio;
    case Qt::Key_S: return PlayerAction::CycleSubtitle;
    // The same two keys give Action::Stop in actionForKey().
    case Qt::Key_MediaStop:
    case Qt::Key_Stop: return PlayerAction::Leave;
    default: return PlayerAction::None;
    }
}

} // namespace Input
