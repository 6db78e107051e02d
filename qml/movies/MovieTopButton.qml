import QtQuick
import QtQuick.Controls
import Kolmira

// A labelled button of the movie catalogue's top row (Favourite, 18+): an icon and a bold
// label; focused, blue with a light-blue frame and a blue glow.
AbstractButton {
    id: root
    property string iconName
    implicitHeight: 50
    leftPadding: 16
    rightPadding: 16

    background: Item {
        SoftGlow {
            anchors.fill: parent
            cornerRadius: 12
            colour: Theme.accentBlue
            spread: 12
            opacity: root.activeFocus ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.activeFocus ? "#1565c0" : root.hovered ? "#2a2a2e" : "#1c1c1f"
            border.width: root.activeFocus ? 2 : 1
            border.color: root.activeFocus ? "#90caf9" : "#757575"
            Behavior on color { ColorAnimation { duration: 200 } }
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }
        // The light-blue border is the frame; the button grows.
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
            size: 22
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }
}
