import QtQuick
import QtQuick.Controls
import Kolmira

// A small home button: an icon of size 24 over its label. Selected, it is amber on a faint
// white ground with an amber frame; the keyboard focus shows as a white frame.
AbstractButton {
    id: root
    property string iconName
    property bool selected: false
    readonly property color tint: selected ? Theme.amber : "white"

    padding: 8
    leftPadding: 14
    rightPadding: 14
    background: Rectangle {
        radius: 10
        color: root.selected ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
        border.width: 2
        border.color: root.selected ? Theme.amber : "transparent"
        FocusFrame {
            radius: 14
            inset: -4
            control: root
        }
    }
    contentItem: Column {
        spacing: 4
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.iconName
            colour: root.tint
            size: 24
        }
        Text {
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.text
            textFormat: Text.PlainText
            color: root.tint
            font.pixelSize: 12
            font.weight: root.selected ? Font.Bold : Font.Normal
        }
    }
}
