import QtQuick
import Kolmira
import Kolmira.Player

// The video's standard controls over the picture: the keys of PlayerKeys, a slim progress
// line with the buffered range (shown for a while after a key or a pointer movement, and
// while paused), the short label of a chosen track, the position a seek went to, and at the
// end of a video a replay control that takes the focus.
FocusScope {
    id: root
    property MpvPlayer player
    property bool seekable: false
    // See PlayerKeys.revealFirst.
    property bool revealFirst: false
    // Live controls of their own replace the slim progress line.
    property bool progressLine: true
    // Where the focus goes once the replay control is gone.
    property Item restingFocus
    readonly property alias keys: keys
    // A live stream with a channel list: see PlayerKeys.channels.
    property bool channels: false
    readonly property real duration: player ? player.duration : 0
    readonly property bool ended: player !== null && player.endReached && player.seekable && duration > 0

    PlayerKeys {
        id: keys
        objectName: "playerKeys"
        player: root.player
        seekable: root.seekable
        revealFirst: root.revealFirst
        channels: root.channels
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        onPositionChanged: keys.poke()
    }

    Item {
        objectName: "progressLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 4
        visible: root.progressLine && root.duration > 0
        opacity: keys.active || (root.player && root.player.paused) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(1, 1, 1, 0.2)
        }
        Rectangle {
            objectName: "bufferedRange"
            height: parent.height
            width: parent.width * Math.min(1, root.player.bufferedPosition / root.duration)
            color: Qt.rgba(1, 1, 1, 0.45)
        }
        Rectangle {
            height: parent.height
            width: parent.width * Math.min(1, root.player.position / root.duration)
            color: Theme.redAccent
        }
    }

    Rectangle {
        objectName: "trackLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.2
        width: labelText.implicitWidth + 32
        height: labelText.implicitHeight + 16
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.7)
        visible: keys.label !== ""
        Text {
            id: labelText
            anchors.centerIn: parent
            text: keys.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
        }
    }

    // Where a seek went, high in the middle, clear of every screen's controls.
    Rectangle {
        objectName: "seekOsd"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.16
        width: seekText.implicitWidth + 32
        height: seekText.implicitHeight + 14
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.7)
        visible: keys.seekText !== ""
        Text {
            id: seekText
            objectName: "seekOsdText"
            anchors.centerIn: parent
            text: keys.seekText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.DemiBold
        }
    }

    // The end of a video: said, with the position there, and Enter plays it again. Below the
    // middle, where the on-demand overlay's own buttons are.
    Rectangle {
        id: endedPanel
        objectName: "endedPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: parent.height * 0.22
        width: endedColumn.implicitWidth + 48
        height: endedColumn.implicitHeight + 32
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.7)
        visible: root.ended
        onVisibleChanged: {
            if (visible)
                replayButton.forceActiveFocus(Qt.OtherFocusReason)
            else if (replayButton.activeFocus && root.restingFocus)
                root.restingFocus.forceActiveFocus(Qt.OtherFocusReason)
        }
        Row {
            id: endedColumn
            anchors.centerIn: parent
            spacing: 20
            RoundIconButton {
                id: replayButton
                objectName: "replayButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "replay"
                iconSize: 40
                onClicked: keys.replay()
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    text: qsTr("Ended · Replay")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "endedTimes"
                    text: keys.timesText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.pixelSize: 22
                }
            }
        }
    }
}
