import QtQuick
import QtQuick.Controls
import Kolmira
import Kolmira.Player

// The live player's standard controls along the bottom: play/pause, sound (mute, softer,
// louder, the level), what the stream is doing and a clock; for a source that has a
// duration (a highlight) also its times and a seek bar. Shown for a while after a key or a
// pointer movement, and while paused; it keeps the focus while faded out. libmpv reports a
// duration for a live playlist too (what it lists), so a live stream is told by not being
// seekable.
FocusScope {
    id: root
    property MpvPlayer player
    property PlayerKeys keys
    readonly property bool shown: keys.active || (player !== null && player.paused)
    readonly property bool seekable: player !== null && player.seekable && player.duration > 0
    implicitHeight: column.implicitHeight + 40
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 400 } }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.35; color: Qt.rgba(0, 0, 0, 0.55) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
        }
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        spacing: 12

        Item {
            width: parent.width
            height: seekSlider.implicitHeight
            visible: root.seekable
            Text {
                id: positionText
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.keys.timesText.split(" / ")[0]
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 22
            }
            SeekSlider {
                id: seekSlider
                anchors.left: positionText.right
                anchors.right: durationText.left
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                // The player itself, in the slider's terms.
                model: QtObject {
                    readonly property real positionMs: root.player.position * 1000
                    readonly property real durationMs: root.player.duration * 1000
                    function seekStarted() { root.player.pause() }
                    function seekMoved(ms) { root.player.seek(ms / 1000) }
                    function seekFinished() { root.player.play() }
                }
            }
            Text {
                id: durationText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.keys.timesText.split(" / ")[1] || ""
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 22
            }
        }

        Item {
            width: parent.width
            height: buttons.implicitHeight
            Row {
                id: buttons
                spacing: 16
                RoundIconButton {
                    objectName: "controlPlayPause"
                    anchors.verticalCenter: parent.verticalCenter
                    focus: true
                    iconName: root.player && root.player.paused ? "play" : "pause"
                    onClicked: root.player.togglePause()
                }
                RoundIconButton {
                    objectName: "controlMute"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: root.player && root.player.muted ? "volume-off" : "volume"
                    iconSize: 28
                    onClicked: root.player.toggleMute()
                }
                RoundIconButton {
                    objectName: "controlSofter"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "minus"
                    iconSize: 24
                    onClicked: root.player.volume = root.player.volume - 10
                }
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    height: 24
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 6
                        radius: 3
                        color: Qt.rgba(1, 1, 1, 0.3)
                        Rectangle {
                            objectName: "volumeLevel"
                            width: parent.width * (root.player ? root.player.volume / 100 : 0)
                            height: parent.height
                            radius: 3
                            color: root.player && root.player.muted ? Qt.rgba(1, 1, 1, 0.5) : "white"
                        }
                    }
                }
                RoundIconButton {
                    objectName: "controlLouder"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "plus"
                    iconSize: 24
                    onClicked: root.player.volume = root.player.volume + 10
                }
                Text {
                    objectName: "volumeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    text: root.player && root.player.muted ? qsTr("Muted") : (root.player ? root.player.volume : 0) + " %"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 22
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 24
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        thickness: 3
                        colour: "white"
                        visible: root.player !== null && root.player.buffering
                        delay: Theme.bufferingSpinnerDelay
                    }
                    Text {
                        objectName: "streamState"
                        anchors.verticalCenter: parent.verticalCenter
                        text: !root.player ? ""
                            : root.player.buffering ? qsTr("Buffering")
                            : root.player.paused ? qsTr("Paused")
                            : qsTr("Playing")
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 22
                    }
                }
                Text {
                    id: clock
                    objectName: "clock"
                    anchors.verticalCenter: parent.verticalCenter
                    property date now: new Date()
                    text: Qt.formatTime(now, "h:mm AP")
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    Timer {
                        interval: 1000
                        running: root.shown
                        repeat: true
                        triggeredOnStart: true
                        onTriggered: clock.now = new Date()
                    }
                }
            }
        }
    }
}
