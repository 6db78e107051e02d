import QtQuick
import QtQuick.Controls
import Kolmira

// A player control: one icon in a round translucent black button. Focused, it grows and
// gets a white frame.
AbstractButton {
    id: root
    property string iconName
    property color iconColour: "white"
    property int iconSize: 36
    property real iconMargin: 12
    property color backgroundColour: Qt.rgba(0, 0, 0, 0.5)
    implicitWidth: iconSize + 2 * iconMargin
    implicitHeight: iconSize + 2 * iconMargin
    scale: activeFocus ? 1.12 : 1
    Behavior on scale { NumberAnimation { duration: Theme.focusMs } }

    background: Rectangle {
        radius: width / 2
        color: root.hovered || root.activeFocus ? Qt.rgba(0, 0, 0, 0.7) : root.backgroundColour
        Behavior on color { ColorAnimation { duration: Theme.focusMs } }
        FocusFrame {
            radius: width / 2
            inset: -3
            shown: root.activeFocus
        }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: root.iconName
            colour: root.iconColour
            size: root.iconSize
        }
    }
}
