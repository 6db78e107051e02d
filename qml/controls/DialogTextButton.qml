import QtQuick
import QtQuick.Controls
import Kolmira

// A dialog button that is a plain text label; focused, it gets a yellow-green highlight
// and the focus frame.
Button {
    id: root
    property color textColour: "white"
    flat: true
    padding: 12
    leftPadding: 20
    rightPadding: 20
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        color: root.textColour
        font.pixelSize: 22
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 10
        color: root.activeFocus ? Qt.rgba(0.6, 0.8, 0.2, 0.2) : root.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.focusMs } }
        FocusFrame {
            control: root
            inset: 0
            radius: 10
        }
    }
}
