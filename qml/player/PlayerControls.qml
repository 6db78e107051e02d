import QtQuick
import Kolmira
import Kolmira.Player

// The video's standard controls over the picture: the keys of PlayerKeys, a slim progress
// line with the buffered range (shown for a while after a key or a pointer movement, and
// while paused), and the short label of a chosen track.
Item {
    id: root
    property MpvPlayer player
    property bool seekable: false
    // A live stream with a channel list: its channel keys come out as these signals.
    property bool channels: false
    signal channelStepRequested(int step)
    signal lastChannelRequested()
    readonly property real duration: player ? player.duration : 0

    PlayerKeys {
        id: keys
        objectName: "playerKeys"
        player: root.player
        seekable: root.seekable
        channels: root.channels
        onChannelStepRequested: (step) => root.channelStepRequested(step)
        onLastChannelRequested: root.lastChannelRequested()
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        onPositionChanged: keys.poke()
    }

    Item {
        id: progressLine
        objectName: "progressLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 4
        visible: root.duration > 0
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
            font.pixelSize: 20
        }
    }
}
