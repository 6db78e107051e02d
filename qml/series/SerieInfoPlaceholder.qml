pragma ComponentBehavior: Bound
import QtQuick
import Kolmira

// The series details while the record is on its way: grey blocks where the header, the
// information and the lists will be, under one sweeping band. Nothing here takes the focus.
SkeletonSweep {
    id: root
    property bool large: true
    property real posterSize: 220
    readonly property real headerHeight: large ? 220 : 130
    clip: true

    SkeletonBox {
        id: header
        sweep: root
        width: root.width
        height: root.headerHeight
        radius: 24
    }
    SkeletonBox { // where the back button will be
        sweep: root
        x: 16
        y: 16
        width: 44
        height: 44
        radius: 22
        color: Qt.rgba(1, 1, 1, 0.22)
    }
    SkeletonBox {
        id: disc
        sweep: root
        x: 32
        y: root.headerHeight - height / 2
        width: root.posterSize
        height: root.posterSize
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.22)
    }
    SkeletonBox { // the title
        sweep: root
        x: disc.x + disc.width + 24
        y: root.headerHeight - height - 16
        width: Math.min(360, root.width * 0.4)
        height: root.large ? 34 : 22
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.22)
    }

    Column {
        id: info
        x: 32
        y: root.headerHeight + root.posterSize / 2 + 16
        spacing: 10
        Repeater {
            model: [0.5, 0.4, 0.3]
            SkeletonBox {
                required property real modelData
                sweep: root
                width: root.width * modelData
                height: root.large ? 16 : 12
                radius: 6
            }
        }
        Row {
            spacing: 16
            Repeater {
                model: 2
                SkeletonBox {
                    sweep: root
                    width: root.large ? 150 : 110
                    height: root.large ? 40 : 30
                    radius: 12
                }
            }
        }
    }

    SkeletonBox {
        sweep: root
        y: info.y + info.height + 24
        width: root.width
        height: Math.max(0, root.height - y)
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.07)
        Column {
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            SkeletonBox { sweep: root; width: 140; height: root.large ? 22 : 16; radius: 6 }
            Row {
                spacing: 8
                Repeater {
                    model: 3
                    SkeletonBox { sweep: root; width: root.large ? 120 : 90; height: root.large ? 40 : 32; radius: height / 2 }
                }
            }
            SkeletonBox { sweep: root; width: 140; height: root.large ? 22 : 16; radius: 6 }
            Repeater {
                model: root.large ? 6 : 4
                SkeletonBox { sweep: root; width: parent.width; height: root.large ? 48 : 36; radius: 8 }
            }
        }
    }
}
