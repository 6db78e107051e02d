import QtQuick

// SoftGlow's look for a glow that does not change: the rings come from one picture for each
// set of values (image://glow), shared by every StillGlow that uses them, so that a grid of
// tiles draws all its glows at once from one small texture.
Item {
    id: root
    property color colour: "black"
    property real spread: 18
    property real cornerRadius: width / 2
    property real strength: 0.35

    BorderImage {
        readonly property int edge: Math.ceil(root.cornerRadius + root.spread)
        anchors.fill: parent
        anchors.margins: -root.spread
        border.left: edge
        border.top: edge
        border.right: edge
        border.bottom: edge
        source: "image://glow/%1/%2/%3/%4".arg(root.cornerRadius).arg(root.spread).arg(root.strength)
            .arg(root.colour.toString().slice(1))
    }
}
