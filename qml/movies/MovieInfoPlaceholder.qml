pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kolmira

// The details screen's shape in grey while the record loads: header with a poster block
// and two title bars, four value bars, a description bar and four button blocks.
SkeletonSweep {
    id: root
    clip: true

    SkeletonBox {
        id: header
        sweep: root
        width: parent.width
        height: parent.height * 0.38
        radius: 0
        color: Qt.rgba(1, 1, 1, 0.08)
        SkeletonBox {
            id: posterBlock
            sweep: root
            x: 32
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            width: root.width * 0.13
            height: root.height * 0.25
            radius: 12
        }
        Column {
            anchors.left: posterBlock.right
            anchors.leftMargin: 28
            anchors.bottom: posterBlock.bottom
            spacing: 14
            SkeletonBox { sweep: root; width: root.width * 0.4; height: 56; radius: 10 }
            SkeletonBox { sweep: root; width: root.width * 0.25; height: 32; radius: 16 }
        }
    }
    ColumnLayout {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        spacing: 28
        RowLayout {
            Layout.fillWidth: true
            spacing: 32
            Repeater {
                model: 4
                SkeletonBox { sweep: root; Layout.fillWidth: true; Layout.preferredHeight: 52; radius: 10 }
            }
        }
        SkeletonBox { sweep: root; Layout.fillWidth: true; Layout.fillHeight: true; radius: 14 }
        RowLayout {
            Layout.fillWidth: true
            Repeater {
                model: 4
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    SkeletonBox { sweep: root; anchors.centerIn: parent; width: 150; height: 50; radius: 25 }
                }
            }
        }
    }
}
