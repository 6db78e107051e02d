import QtQuick

// A three-colour gradient from the top-left to the bottom-right corner of the area: a
// square as large as the diagonal, shaded top to bottom and turned so that its axis runs
// along the diagonal.
Item {
    id: root
    property color first
    property color middle
    property color last
    clip: true

    Rectangle {
        readonly property real diagonal: Math.sqrt(root.width * root.width + root.height * root.height)
        anchors.centerIn: parent
        width: diagonal
        height: diagonal
        rotation: -Math.atan2(root.width, root.height) * 180 / Math.PI
        gradient: Gradient {
            GradientStop { position: 0; color: root.first }
            GradientStop { position: 0.5; color: root.middle }
            GradientStop { position: 1; color: root.last }
        }
    }
}
