import QtQuick
import Kolmira

// An endless spinning arc. With a delay, a wait shorter than it shows nothing: a stream that
// starts at once flashes no spinner, and nothing is drawn for it meanwhile.
Item {
    id: root
    property color colour: "white"
    property real thickness: 3
    property int delay: 0
    readonly property bool spinning: visible && (delay <= 0 || wait.over)
    implicitWidth: 28
    implicitHeight: 28

    onVisibleChanged: if (!visible) wait.over = false

    Timer {
        id: wait
        property bool over: false
        interval: root.delay
        running: root.visible && root.delay > 0 && !over
        onTriggered: over = true
    }

    Canvas {
        id: arc
        objectName: "spinnerArc"
        anchors.fill: parent
        visible: root.spinning
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = root.thickness
            ctx.lineCap = "round"
            ctx.strokeStyle = root.colour
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2 - root.thickness, 0, Math.PI * 1.4)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.spinning
        }
    }
}
