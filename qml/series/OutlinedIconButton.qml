import QtQuick
import QtQuick.Controls
import Kolmira

// An icon and a bold label; the keyboard focus draws a deep purple outline and the button
// grows (FocusFrame, the outline being its frame).
AbstractButton {
    id: root
    property string iconName
    property color iconColour: "white"
    property color labelColour: "white"
    property real textSize: 18

    padding: 10
    leftPadding: 14
    rightPadding: 16
    background: Rectangle {
        radius: 12
        color: root.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        border.width: 2
        border.color: root.activeFocus ? Theme.deepPurple : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusMs } }
        FocusFrame {
            control: root
            framed: false
        }
    }
    contentItem: Row {
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            colour: root.iconColour
            size: Math.round(root.textSize * 1.3)
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: root.labelColour
            font.pixelSize: root.textSize
            font.weight: Font.Bold
        }
    }
}
