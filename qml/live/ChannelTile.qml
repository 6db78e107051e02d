import QtQuick
import QtQuick.Controls
import Kolmira

// One channel of the channel grid: its logo in a box, its name and, in the corner, a
// "Premium" or "Free" badge. The focused tile is royal blue with a white frame and a glow.
AbstractButton {
    id: root
    property string logo
    property bool premium: false
    property bool current: false // drawn as the focused tile

    background: Item {
        SoftGlow {
            anchors.fill: parent
            cornerRadius: 15
            spread: 12
            colour: "#4169e1"
            strength: 0.6
            opacity: root.current ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 400 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: root.current ? Qt.rgba(0.255, 0.412, 0.882, 0.7) : Qt.rgba(0.2, 0.2, 0.2, 0.8)
            border.width: root.current ? 2 : 0
            border.color: "white"
            Behavior on color { ColorAnimation { duration: 400 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: Qt.rgba(1, 1, 1, 0.07)
            visible: root.hovered && !root.current
        }
        // The white border is the frame. The toolkit scrolls a focused tile just into
        // the clipped grid: grown, its edge would be cut.
        FocusFrame {
            control: root
            framed: false
            grows: false
        }
    }

    contentItem: Item {
        Rectangle {
            id: logoBox
            objectName: "logoBox"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            // 300 px wide where the tile allows it; narrow windows keep room for the name.
            width: Math.min(300, root.width * 0.55)
            height: root.height - 24
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.35)
            Picture {
                objectName: "logo"
                anchors.fill: parent
                anchors.margins: 6
                source: root.logo
                placeholderColor: "transparent"
                // The placeholder is shown whole, like a logo.
                fallbackFillMode: Image.PreserveAspectFit
            }
        }
        Text {
            objectName: "name"
            anchors.left: logoBox.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: Math.max(14, Math.min(22, root.height * 0.1))
            font.weight: Font.Bold
        }
        DiagonalGradient {
            objectName: root.premium ? "premiumBadge" : "freeBadge"
            anchors.top: parent.top
            anchors.right: parent.right
            width: badge.implicitWidth + 16
            height: badge.implicitHeight + 8
            radius: height / 2
            from: root.premium ? "#1e88e5" : "#43a047"
            to: root.premium ? "#0d47a1" : "#1b5e20"
            Row {
                id: badge
                anchors.centerIn: parent
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.premium ? "premium" : "check"
                    colour: "white"
                    size: 20
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.premium ? "Premium" : "Free"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
            }
        }
    }
}
