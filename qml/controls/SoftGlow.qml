pragma ComponentBehavior: Bound
import QtQuick

// A soft halo around a rounded shape: rings that fade outwards. Drawn without shaders so
// that it shows with every renderer.
Item {
    id: root
    property color colour: "white"
    property real spread: 18
    property real cornerRadius: width / 2
    property real strength: 0.35

    Repeater {
        model: 6
        Rectangle {
            required property int index
            readonly property real grow: root.spread * (index + 1) / 6
            x: -grow
            y: -grow
            width: root.width + 2 * grow
            height: root.height + 2 * grow
            radius: root.cornerRadius + grow
            color: root.colour
            opacity: root.strength * (1 - index / 6) / 3
        }
    }
}
