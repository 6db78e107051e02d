import QtQuick
import QtQuick.Controls
import Kolmira

// A home section button: its picture above its label. Selected (the highlight the home
// screen keeps), it is larger, blue-purple, amber-framed and glowing; the keyboard focus
// is shown apart from that, by a white frame.
AbstractButton {
    id: root
    property url picture
    property bool selected: false
    readonly property int side: selected ? 180 : 150

    implicitWidth: side
    implicitHeight: side
    Behavior on implicitWidth { NumberAnimation { duration: 200 } }
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }

    background: Item {
        SoftGlow {
            anchors.fill: parent
            cornerRadius: 20
            colour: "#2f6bff"
            strength: 0.6
            opacity: root.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        DiagonalGradient {
            anchors.fill: parent
            radius: 20
            from: "#3a3a3a"
            to: "#0c0c0c"
        }
        DiagonalGradient {
            anchors.fill: parent
            radius: 20
            from: "#0f2a8a"
            to: "#4a1380"
            opacity: root.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: "transparent"
            border.width: root.selected ? 3 : 1
            border.color: root.selected ? Theme.amber : "#757575"
            Behavior on border.width { NumberAnimation { duration: 200 } }
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }
        FocusFrame {
            inset: -7
            radius: 26
            control: root
        }
    }

    contentItem: Column {
        spacing: 8
        topPadding: (root.height - picture.height - label.height - spacing) / 2
        Picture {
            id: picture
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.side * 0.5
            height: width
            source: root.picture
            placeholderColor: "transparent"
        }
        Text {
            id: label
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: root.selected ? 16 : 14
            font.weight: root.selected ? Font.Bold : Font.Normal
        }
    }
}
