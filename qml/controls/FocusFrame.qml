import QtQuick
import Kolmira

// The frame that shows which control has the keyboard focus; fades in and out.
Rectangle {
    property bool shown: false
    property real inset: -5
    anchors.fill: parent
    anchors.margins: inset
    radius: 12
    color: "transparent"
    border.width: 2
    border.color: Theme.focusFrame
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.focusMs } }
}
