import QtQuick
import Kolmira

// One line of text in a fixed box. While `running` (its tile has the focus) and the text is
// wider than the box, it scrolls slowly to its end and back, resting at each end, so that a
// focused tile's whole name can be read. Standing still it is cut with an ellipsis, or, with
// `cut` off, shown whole and dragged sideways by the pointer.
Flickable {
    id: root
    property alias text: label.text
    property alias font: label.font
    property color color: "white"
    // How long a change of colour takes; 0: at once.
    property int colourMs: 0
    property int horizontalAlignment: Text.AlignHCenter
    property bool running: false
    property bool cut: true
    readonly property bool overflows: label.implicitWidth > width + 0.5
    readonly property bool scrolling: running && overflows && visible
    // Logical pixels a second: slow enough to read while it moves.
    readonly property real speed: 40
    readonly property real travel: Math.max(0, label.implicitWidth - width)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    contentWidth: cut && !scrolling ? width : label.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: !cut && overflows
    clip: true

    Text {
        id: label
        objectName: "tickerLabel"
        width: root.contentWidth
        height: root.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.overflows ? Text.AlignLeft : root.horizontalAlignment
        elide: root.cut && !root.scrolling ? Text.ElideRight : Text.ElideNone
        textFormat: Text.PlainText
        color: root.color
        Behavior on color {
            enabled: root.colourMs > 0
            ColorAnimation { duration: root.colourMs }
        }
    }

    SequentialAnimation {
        running: root.scrolling
        loops: Animation.Infinite
        onRunningChanged: if (!running) root.contentX = 0
        PauseAnimation { duration: 1200 }
        NumberAnimation {
            target: root
            property: "contentX"
            from: 0
            to: root.travel
            duration: Math.max(1, 1000 * root.travel / root.speed)
            easing.type: Easing.InOutSine
        }
        PauseAnimation { duration: 1200 }
        NumberAnimation {
            target: root
            property: "contentX"
            to: 0
            duration: Math.max(1, 1000 * root.travel / root.speed)
            easing.type: Easing.InOutSine
        }
    }
}
