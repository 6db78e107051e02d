import QtQuick
import Kolmira

// An endless spinning arc.
Item {
    id: root
    property color colour: "white"
    property real thickness: 3
    implicitWidth: 28
    implicitHeight: 28

    Canvas {
        id: arc
        anchors.fill: parent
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
            running: root.visible
        }
    }
}
