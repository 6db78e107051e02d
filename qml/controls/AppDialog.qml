import QtQuick
import QtQuick.Controls
import Kolmira

// A modal dialog centred in the window that takes the keyboard while open; arrows move
// among its controls. `firstFocus` is focused when it opens.
Popup {
    id: root
    property Item firstFocus
    property color backgroundColour: Theme.dialogBackground
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: 24
    closePolicy: Popup.NoAutoClose
    background: Rectangle {
        radius: 18
        color: root.backgroundColour
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
    // The focus goes into the dialog while it is open and back where it was afterwards.
    property Item focusBefore
    onAboutToShow: focusBefore = Overlay.overlay ? Overlay.overlay.Window.activeFocusItem : null
    onOpened: if (firstFocus) firstFocus.forceActiveFocus(Qt.TabFocusReason)
    onClosed: if (focusBefore) focusBefore.forceActiveFocus(Qt.TabFocusReason)
}
