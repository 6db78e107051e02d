import QtQuick
import QtQuick.Controls
import Kolmira

// One row of a filter column (channel categories, football leagues). The chosen row is
// royal blue with a white frame, a glow, a play mark and its name in bold.
AbstractButton {
    id: root
    property bool chosen: false
    property real entryShift: 0
    implicitHeight: 40
    transform: Translate { y: root.entryShift }

    background: Item {
        SoftGlow {
            anchors.fill: parent
            cornerRadius: 12
            spread: 10
            colour: "#4169e1"
            strength: 0.5
            opacity: root.chosen ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.chosen ? Qt.rgba(0.255, 0.412, 0.882, 0.8) : Qt.rgba(0.26, 0.26, 0.26, 0.7)
            border.width: root.chosen ? 2 : 0
            border.color: "white"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
        // The mouse pointer over a row that is not the chosen one.
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.08)
            visible: root.hovered && !root.chosen
        }
        // The chosen row is blue; the focused one also has the frame. Rows of the clipped
        // list do not grow.
        FocusFrame {
            control: root
            grows: false
            inset: 0
        }
    }
    contentItem: Row {
        leftPadding: 12
        rightPadding: 12
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "play-arrow"
            size: 16
            visible: root.chosen
        }
        Text {
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - parent.leftPadding - parent.rightPadding - (root.chosen ? 22 : 0)
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "white"
            font.pixelSize: 22
            font.weight: root.chosen ? Font.Bold : Font.Normal
        }
    }
}
