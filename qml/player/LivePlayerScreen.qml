import QtQuick
import QtQuick.Controls
import Kolmira
import Kolmira.Player

// The live player, filling the window: the stream (with the source's request headers), a
// buffering indicator, a top strip with a back button and the "LIVE" badge, and the logo.
// Nothing here hides by itself; only the video's standard controls do, and the focus starts
// on those, so that Enter pauses rather than goes back. Opened from the channel screen, it
// changes channel within that screen's list (ChannelZapper, its banner).
FocusScope {
    id: root
    objectName: "LivePlayerScreen"
    // Set by the content gate.
    property string url
    property bool live: true
    property string header
    // The channel screen's list and this channel's place in it; empty from other screens.
    property var channels: ({})

    LivePlayerScreenModel {
        id: liveModel
        objectName: "livePlayerModel"
        url: root.url
        header: root.header
    }
    Component.onCompleted: {
        liveModel.start()
        controls.keys.poke() // the controls show as the screen opens
    }

    ChannelZapper {
        id: channelZapper
        objectName: "channelZapper"
        origin: root.channels
        onOpenRequested: (url, header) => liveModel.open(url, header)
    }
    // Back on the channel screen, the channel last watched is the one focused.
    StackView.onDeactivating: if (channelZapper.zapped && root.channels.screen) root.channels.screen.returnToChannel(channelZapper.watched)

    VideoPicture {
        anchors.fill: parent
        player: liveModel.player
        coveredBottom: controlBar.shown ? bottomArea.height : 0
    }
    PlayerControls {
        id: controls
        anchors.fill: parent
        player: liveModel.player
        seekable: controlBar.seekable
        progressLine: false
        revealFirst: true
        restingFocus: controlBar
        channels: channelZapper.enabled
    }
    Connections {
        target: controls.keys
        function onChannelStepRequested(step) { channelZapper.step(step) }
        function onLastChannelRequested() { channelZapper.returnToLast() }
    }
    // Along the bottom edge, controls first: whatever else goes there stacks above them.
    Column {
        id: bottomArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        LiveControlBar {
            id: controlBar
            objectName: "liveControlBar"
            width: parent.width
            height: implicitHeight
            focus: true
            player: liveModel.player
            keys: controls.keys
        }
    }
    ZapBanner {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: bottomArea.top
        anchors.bottomMargin: 24
        zapper: channelZapper
    }

    Spinner {
        objectName: "bufferingSpinner"
        anchors.centerIn: parent
        width: 56
        height: 56
        thickness: 5
        colour: "#ff4081"
        visible: liveModel.buffering
        delay: Theme.bufferingSpinnerDelay
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: strip.y + strip.height + 24
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.5) }
            GradientStop { position: 0.8; color: "transparent" }
        }
        Row {
            id: strip
            x: 10
            y: 30
            spacing: 12
            RoundIconButton {
                objectName: "backButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "back"
                iconSize: 28
                iconMargin: 8
                backgroundColour: Qt.rgba(0, 0, 0, 0.35)
                ToolTip.text: "Back"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                onClicked: root.StackView.view.pop()
            }
            Rectangle {
                objectName: "liveBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: liveText.implicitWidth + 16
                height: liveText.implicitHeight + 6
                radius: 4
                color: "#e53935"
                Text {
                    id: liveText
                    anchors.centerIn: parent
                    text: "LIVE"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.4)
                }
            }
        }
    }

    PlayerLogo {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 20
        anchors.topMargin: 20
    }
}
