import QtQuick
import QtQuick.Controls
import Kolmira
import Kolmira.Player

// The on-demand player, filling the window: the video (a click or Enter shows the overlay
// for a few seconds), the overlay's title bar, jumps, play/pause and seek bar, the logo, a
// back button, and the question whether to resume.
FocusScope {
    id: root
    objectName: "MediaPlayerScreen"
    // Set by the content gate.
    property string url
    property bool live: false
    property string title
    readonly property color spinnerColour: "#e53935"

    // The navigation stack's Back hides the overlay first.
    Navigation.onBack: (event) => event.accepted = playerModel.backAction()

    MediaPlayerScreenModel {
        id: playerModel
        objectName: "mediaPlayerModel"
        url: root.url
        title: root.title
        onResumeQuestionOpenChanged: resumeQuestionOpen ? resumeDialog.open() : resumeDialog.close()
    }
    Component.onCompleted: playerModel.start()

    VideoPicture {
        anchors.fill: parent
        player: playerModel.player
        coveredBottom: playerModel.overlayShown ? root.height - bottomBar.y : 0
    }
    // The video area: a click anywhere on the picture, or Enter while it has the focus,
    // toggles the overlay. For the keyboard it is a point in the middle of the window, so
    // that the arrows find the controls around it.
    MouseArea {
        anchors.fill: parent
        onClicked: playerModel.videoActivated()
    }
    AbstractButton {
        id: videoArea
        objectName: "videoArea"
        anchors.centerIn: parent
        width: 2
        height: 2
        focus: true
        onClicked: playerModel.videoActivated()
    }
    FocusFrame {
        inset: 2
        radius: 4
        shown: videoArea.activeFocus && playerModel.overlayShown
    }
    // The standard controls' seeking keys leave the overlay's controls alone: while one of
    // those has the focus, a key acts on it or on nothing.
    PlayerControls {
        anchors.fill: parent
        player: playerModel.player
        seekable: !playerModel.overlayShown || videoArea.activeFocus
        restingFocus: videoArea
    }

    Spinner {
        objectName: "bufferingSpinner"
        anchors.centerIn: parent
        width: 56
        height: 56
        thickness: 5
        colour: root.spinnerColour
        visible: playerModel.buffering
    }
    FocusScope {
        id: overlay
        objectName: "overlay"
        anchors.fill: parent
        visible: playerModel.overlayShown
        onVisibleChanged: if (!visible && activeFocus) videoArea.forceActiveFocus()

        Rectangle {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: -radius // rounded lower corners only
            height: 48 + radius
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.6)
            RoundIconButton {
                id: overlayBack
                objectName: "overlayBackButton"
                // Past the back button that is always shown.
                x: 76
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                iconName: "back"
                iconColour: "#ff5252"
                iconSize: 24
                iconMargin: 8
                backgroundColour: "transparent"
                onClicked: root.StackView.view.pop()
            }
            Text {
                anchors.left: overlayBack.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 120
                anchors.verticalCenter: overlayBack.verticalCenter
                text: playerModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
        }

        Row {
            anchors.centerIn: parent
            spacing: 24
            RoundIconButton {
                objectName: "jumpBackButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "replay10"
                onClicked: playerModel.jumpBackward()
            }
            RoundIconButton {
                objectName: "playPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: playerModel.paused ? "play" : "pause"
                iconSize: 48
                onClicked: playerModel.togglePlayPause()
            }
            RoundIconButton {
                objectName: "jumpForwardButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "forward10"
                onClicked: playerModel.jumpForward()
            }
        }

        Rectangle {
            id: bottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: 16
            height: 48
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.6)
            Text {
                id: positionText
                objectName: "positionText"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: playerModel.positionText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 14
            }
            SeekSlider {
                anchors.left: positionText.right
                anchors.right: durationText.left
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                model: playerModel
            }
            Text {
                id: durationText
                objectName: "durationText"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: playerModel.durationText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 14
            }
        }
    }

    PlayerLogo {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 20
        anchors.topMargin: 20
    }
    RoundIconButton {
        objectName: "backButton"
        x: 20
        y: 20
        iconName: "back"
        iconSize: 28
        iconMargin: 8
        backgroundColour: Qt.rgba(0, 0, 0, 0.35)
        onClicked: root.StackView.view.pop()
    }

    Spinner {
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        width: 56
        height: 56
        thickness: 5
        colour: root.spinnerColour
        visible: playerModel.loading
    }

    ResumeDialog {
        id: resumeDialog
        onResumeChosen: playerModel.resume()
        onStartOverChosen: playerModel.startOver()
    }

    // The focus never rests on a hidden control (one of the overlay's, handed back by the
    // closing resume question) or on the screen itself: it goes back to the video area.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const focused = root.Window.activeFocusItem
            if (root.StackView.status === StackView.Active && focused && (focused === root || !focused.visible))
                videoArea.forceActiveFocus()
        }
    }
}
