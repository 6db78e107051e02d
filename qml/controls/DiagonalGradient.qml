import QtQuick

// A rounded area shaded from `from` at the top left to `to` at the bottom right: a
// horizontal and a vertical gradient laid over each other.
Item {
    id: root
    property color from
    property color to
    property real radius: 0

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.from }
            GradientStop { position: 1; color: root.to }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        opacity: 0.5
        gradient: Gradient {
            GradientStop { position: 0; color: root.from }
            GradientStop { position: 1; color: root.to }
        }
    }
}
