import QtQuick
import QtQuick.Controls
import Kolmira

// A button on an orange-to-red gradient; focused, it is framed in cyan and grows a little
// (FocusFrame, the cyan border being its frame).
Button {
    id: root
    property color textColour: "white"
    padding: 12
    leftPadding: 24
    rightPadding: 24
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
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#ff9800" }
            GradientStop { position: 1; color: "#f44336" }
        }
        border.width: 3
        border.color: root.activeFocus ? Theme.cyan : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusMs } }
        FocusFrame {
            control: root
            framed: false
        }
    }
}
