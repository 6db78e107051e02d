import QtQuick
import QtQuick.Controls
import Kolmira

// One episode: its title, and on a deep purple ground with a green eye once watched. The
// keyboard focus draws a white frame.
AbstractButton {
    id: root
    property bool watched: false
    property real textSize: 18

    implicitHeight: Math.round(textSize * 3.2)
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 1
            color: root.watched ? Qt.rgba(0.404, 0.227, 0.718, 0.4) : Qt.rgba(1, 1, 1, root.hovered ? 0.16 : 0.1)
        }
        FocusFrame {
            radius: 6
            inset: 2
            control: root
            grows: false // a clipped list
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Qt.rgba(0.404, 0.227, 0.718, 0.15)
        }
    }
    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            spacing: 8
            Text {
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - (eye.visible ? eye.width + 8 : 0))
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: root.textSize
                font.weight: Font.Bold
            }
            Icon {
                id: eye
                objectName: "watchedMark"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.watched
                name: "eye"
                colour: Theme.greenAccent
                size: 22
            }
        }
    }
}
