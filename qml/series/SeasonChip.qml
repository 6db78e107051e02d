import QtQuick
import Kolmira

// One season: deep purple with a white label when chosen, else faint white on a dark ground
// with a pale deep purple label (the full shade, and even a light one, cannot be read on the
// faint white); the keyboard focus adds the focus frame. Enter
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
    Navigation.onActivated: root.activated()
    implicitHeight: Math.round(textSize * 2.6)

    // The faint white lies on a dark ground of its own: the blurred cover behind the panel
    // can be bright, and the label must stay readable (4.5:1) over any cover.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0.08, 0.06, 0.14, 0.85)
        visible: !root.chosen
    }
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
        color: root.chosen ? "white" : "#ede7f6"
        font.pixelSize: root.textSize
        font.weight: Font.Bold
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
