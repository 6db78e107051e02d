pragma ComponentBehavior: Bound
import QtQuick
import Kolmira

// Five dots pulsing in a wave: at t (0..1, once a second), dot i has
// v = (sin(2πt + 1.2i) + 1) / 2, opacity 0.3 + 0.7v and scale 0.7 + 0.6v.
Item {
    id: root
    // The animation's phase, 0 to 1 (starts at 0).
    property real t
    implicitWidth: dots.width
    implicitHeight: 10

    NumberAnimation on t {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
        running: root.visible
    }

    Row {
        id: dots
        anchors.centerIn: parent
        Repeater {
            model: 5
            Item {
                id: dot
                required property int index
                width: 18
                height: 10
                Rectangle {
                    readonly property real v: (Math.sin(2 * Math.PI * root.t + 1.2 * dot.index) + 1) / 2
                    x: 4
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.accentBlue
                    opacity: 0.3 + 0.7 * v
                    scale: 0.7 + 0.6 * v
                }
            }
        }
    }
}
