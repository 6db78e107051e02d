import QtQuick
import QtQuick.Controls
import Kolmira

// A screen's title, centred, with a back control on the left.
Item {
    id: root
    property string title
    property alias backButton: back
    signal backChosen()
    implicitHeight: 72

    AbstractButton {
        id: back
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        background: Rectangle {
            radius: width / 2
            color: back.activeFocus ? Qt.rgba(1, 1, 1, 0.22) : back.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            FocusFrame {
                control: back
                inset: 0
                radius: width / 2
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "back"
                size: 26
            }
        }
        onClicked: root.backChosen()
    }
    Text {
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 26
        font.weight: Font.Bold
    }
}
