import QtQuick
import Kolmira

// A loading circle: the part done as an arc when it is known (0..1), spinning while it is not
// (fraction below 0).
Item {
    id: root
    property real fraction: -1
    property color colour: "white"
    property real thickness: 4
    implicitWidth: 56
    implicitHeight: 56

    Spinner {
        anchors.fill: parent
        visible: root.fraction < 0
        colour: root.colour
        thickness: root.thickness
    }
    Canvas {
        id: arc
        anchors.fill: parent
        visible: root.fraction >= 0
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const radius = Math.min(width, height) / 2 - root.thickness
            ctx.lineWidth = root.thickness
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.2)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.lineCap = "round"
            ctx.strokeStyle = root.colour
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, root.fraction))
            ctx.stroke()
        }
    }
    onFractionChanged: arc.requestPaint()
}
