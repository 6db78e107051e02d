import QtQuick
import QtQuick.Controls
import Kolmira

// A block of service text in a fixed box that scrolls. When the text is longer than the
// box it takes the focus too, so that Up and Down scroll it from the keyboard.
Flickable {
    id: root
    property alias text: body.text
    property alias font: body.font
    property color colour: "white"
    readonly property bool overflows: contentHeight > height + 1
    readonly property int step: 60

    clip: true
    contentWidth: width
    contentHeight: body.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: overflows
    ScrollBar.vertical: ScrollBar { policy: root.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

    Keys.onUpPressed: (event) => {
        event.accepted = contentY > 0
        contentY = Math.max(0, contentY - step)
    }
    Keys.onDownPressed: (event) => {
        const end = contentHeight - height
        event.accepted = contentY < end
        contentY = Math.min(end, contentY + step)
    }

    Text {
        id: body
        width: root.width - 12
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: root.colour
        font.pixelSize: 20
    }
    FocusFrame {
        parent: root
        inset: -4
        radius: 8
        control: root
        grows: false
    }
}
