import QtQuick
import QtQuick.Controls
import Kolmira

// An action of the movie details screen: an icon and a bold label on a pill in the
// action's colour. Focused, it grows, gets a yellow frame and a glow of its own colour.
AbstractButton {
    id: root
    property string iconName
    property color colour
    readonly property bool grown: activeFocus
    implicitWidth: grown ? 170 : 150
    implicitHeight: grown ? 60 : 50
    Behavior on implicitWidth { NumberAnimation { duration: 200 } }
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }

    background: Item {
        SoftGlow {
            anchors.fill: parent
            colour: root.colour
            opacity: root.grown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: root.hovered && !root.grown ? Qt.lighter(root.colour, 1.15) : root.colour
            border.width: root.grown ? 3 : 0
            border.color: Theme.yellowAccent
        }
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: root.grown ? 28 : 24
            }
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: root.grown ? 18 : 16
                font.weight: Font.Bold
            }
        }
    }
}
