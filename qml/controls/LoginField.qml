import QtQuick
import QtQuick.Controls
import Kolmira

// A white input of the login card with its icon, framed in yellow while it has the focus.
// Clicking the frame focuses the field and asks for the on-screen keyboard.
TextField {
    id: field
    property string iconName

    height: 58
    leftPadding: 52
    rightPadding: 16
    color: "black"
    placeholderTextColor: "#757575"
    selectByMouse: true
    font.pixelSize: 18
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: 12
        color: "white"
        Rectangle {
            anchors.fill: parent
            anchors.margins: -5
            radius: 16
            color: "transparent"
            border.width: 3
            border.color: field.activeFocus ? Theme.yellowAccent : "transparent"
            Behavior on border.color { ColorAnimation { duration: Theme.focusMs } }
        }
        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: field.iconName
            colour: Theme.accentBlue
            size: 24
        }
        TapHandler {
            onTapped: {
                if (!field.activeFocus)
                    field.forceActiveFocus(Qt.MouseFocusReason)
                // Qt 6.4's linter knows Qt.inputMethod only as a QObject.
                Qt.inputMethod.show() // qmllint disable type
            }
        }
    }
}
