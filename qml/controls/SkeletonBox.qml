import QtQuick

// A grey-white placeholder shape inside a SkeletonSweep, crossed by the area's light band.
Rectangle {
    id: root
    required property SkeletonSweep sweep
    color: Qt.rgba(1, 1, 1, 0.16)
    clip: true

    // Where this box lies in the area, looked up again as the band moves.
    readonly property real areaX: {
        root.sweep.phase
        return root.mapToItem(root.sweep, 0, 0).x
    }

    Rectangle {
        width: root.sweep.bandWidth
        height: root.height
        x: root.sweep.phase * (root.sweep.width + width) - width - root.areaX
        visible: x < root.width && x + width > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.32) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
}
