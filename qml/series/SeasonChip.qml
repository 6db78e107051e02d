import QtQuick
import Kolmira

// One season: deep purple with a white label when chosen, else faint white with a pale
// deep purple label (the full shade, and even a light one, cannot be read on the faint
// white: this one gives 4.5:1 and more); the keyboard focus adds the focus frame. Enter
// (through the focus mechanism) and a click are told apart: `activated` for the keys,
// `tapped` for the pointer.
Item {
    id: root
    property string text
    property bool chosen: false
    property real textSize: 18
    signal activated()
    signal tapped()

    activeFocusOnTab: true
    implicitHeight: Math.round(textSize * 2.6)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.chosen ? Theme.deepPurple : Qt.rgba(1, 1, 1, 0.18)
        Behavior on color { ColorAnimation { duration: Theme.focusMs } }
    }
    FocusFrame {
        radius: height / 2
        inset: 2
        control: root
        grows: false // a clipped list
    }
    Text {
        objectName: "label"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.chosen ? "white" : "#e3d9f7"
        font.pixelSize: root.textSize
        font.weight: Font.Bold
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
