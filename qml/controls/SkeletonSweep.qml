import QtQuick

// The area of a list that is still loading: its placeholders (SkeletonBox) share one light
// band that sweeps across the whole area every 1.5 seconds.
Item {
    id: root
    // The band's place, 0 to 1 (starts at 0).
    property real phase
    readonly property real bandWidth: Math.max(120, width * 0.35)

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: root.visible
    }
}
