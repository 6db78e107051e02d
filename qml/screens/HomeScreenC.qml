pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The main menu. The highlighted button is the model's selected index, which the first key
// and clicks set; the arrows only move the keyboard focus (shown by a white frame).
FocusScope {
    id: root
    objectName: "HomeScreenC"

    HomeScreenModel {
        id: homeModel
        windowSize: Qt.size(root.width, root.height)
    }

    // Every key that reaches the screen, pressed or released; none is consumed here.
    Keys.onPressed: (event) => { homeModel.handleKeyEvent(); event.accepted = false }
    Keys.onReleased: (event) => { homeModel.handleKeyEvent(); event.accepted = false }

    // A focused button takes Space for itself (to click), so Space would never reach the
    // screen: every button hands its keys here first, and Space counts here.
    Item {
        id: buttonKeys
        function see(event) {
            if (event.key === Qt.Key_Space)
                homeModel.handleKeyEvent()
            event.accepted = false
        }
        Keys.onPressed: (event) => buttonKeys.see(event)
        Keys.onReleased: (event) => buttonKeys.see(event)
    }

    // Everything but the marquee's text changes only on a key: drawn once into a texture,
    // so that each frame of the marquee costs one texture draw for the rest of the screen
    // instead of the picture, its dimming and every glow ring and gradient again.
    Item {
        id: screenLayer
        anchors.fill: parent
        layer.enabled: true

        Background {
            id: background
            anchors.fill: parent
            dim: 0.5
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Row {
                Layout.topMargin: 20
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 24
                spacing: 20
                TopButton {
                    objectName: "button5"
                    text: "Profile"
                    iconName: "person"
                    selected: homeModel.selectedIndex === 5
                    onClicked: homeModel.activate(5)
                    Keys.forwardTo: [buttonKeys]
                }
                TopButton {
                    objectName: "button6"
                    text: homeModel.loggedIn ? "Logout" : "Login"
                    iconName: "logout"
                    selected: homeModel.selectedIndex === 6
                    onClicked: homeModel.activate(6)
                    Keys.forwardTo: [buttonKeys]
                }
            }

            Rectangle {
                id: marqueeBand
                Layout.topMargin: 20
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                color: Qt.rgba(0, 0, 0, 0.5)
            }

            Item {
                Layout.topMargin: 40
                Layout.bottomMargin: 40
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                Layout.preferredHeight: 200
                SoftGlow {
                    anchors.fill: parent
                    colour: "white"
                    spread: 20
                    strength: 0.45
                }
                Picture {
                    anchors.fill: parent
                    source: Theme.asset("logos/logo.png")
                    placeholderColor: "transparent"
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Row {
                    anchors.centerIn: parent
                    spacing: 20
                    Repeater {
                        model: [
                            { label: "LIVE MATCH", picture: "logos/todayLive.png" },
                            { label: "CHANNEL", picture: "logos/tv.png" },
                            { label: "HIGHLIGHT", picture: "logos/highlight.png" },
                            { label: "MOVIE", picture: "logos/movie.png" },
                            { label: "SERIE", picture: "logos/serie.png" }
                        ]
                        MenuButton {
                            required property int index
                            required property var modelData
                            objectName: "button" + index
                            anchors.verticalCenter: parent.verticalCenter
                            // LIVE MATCH holds the keyboard focus from the start, without the highlight.
                            focus: index === 0
                            text: modelData.label
                            picture: Theme.asset(modelData.picture)
                            selected: homeModel.selectedIndex === index
                            onClicked: homeModel.activate(index)
                            Keys.forwardTo: [buttonKeys]
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Theme.supportLine
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 18
                font.weight: Font.Medium
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.6)
            }
            Text {
                Layout.topMargin: 10
                Layout.bottomMargin: 16
                Layout.alignment: Qt.AlignHCenter
                text: App.versionText
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 12
            }
        }
    }

    // Over its band, outside the texture: the one part that moves. The band's layout fills
    // the screen, so its coordinates are the screen's. It stands still while the strip
    // window draws it, and moves on from where that one's stands.
    MtrMarquee {
        id: marquee
        objectName: "marquee"
        x: marqueeBand.x
        y: marqueeBand.y
        width: marqueeBand.width
        height: 50
        text: homeModel.marqueeText
        running: !strip.drawing
        onRunningChanged: if (running) clockMs = stripMarquee.clockMs
    }

    // The same marquee in a native window of its own over the band while the screen is
    // settled and uncovered, so that its frames redraw the strip and not the whole window.
    // Nothing under the band changes on a key: the focus frames and glows end above and
    // below it.
    MarqueeStrip {
        id: strip
        objectName: "marqueeStrip"
        x: marquee.x
        y: marquee.y
        width: marquee.width
        height: marquee.height
        backdrop: screenLayer
        backdropReady: background.status === Image.Ready
        overlay: Overlay.overlay
        wanted: root.StackView.status === StackView.Active
        MtrMarquee {
            id: stripMarquee
            objectName: "stripMarquee"
            anchors.fill: parent
            text: marquee.text
            running: strip.running
            onRunningChanged: if (running) clockMs = marquee.clockMs
        }
    }

    NoticeDialog {
        id: updateDialog
        objectName: "updateDialog"
        visible: homeModel.dialog === HomeScreenModel.Update
        title: homeModel.noticeTitle
        text: homeModel.noticeText
        boxSize: homeModel.noticeBoxSize
        firstFocus: downloadButton
        DialogTextButton {
            id: downloadButton
            objectName: "downloadButton"
            text: "Download Update"
            textColour: Theme.orangeRed
            onClicked: homeModel.downloadUpdate()
        }
        DialogTextButton {
            objectName: "cancelButton"
            text: "Cancel"
            onClicked: homeModel.closeDialog(HomeScreenModel.Update)
        }
    }

    NoticeDialog {
        id: announcementDialog
        objectName: "announcementDialog"
        visible: homeModel.dialog === HomeScreenModel.Announcement
        title: homeModel.noticeTitle
        text: homeModel.noticeText
        boxSize: homeModel.noticeBoxSize
        firstFocus: okButton
        DialogTextButton {
            id: okButton
            objectName: "okButton"
            text: "OK"
            onClicked: homeModel.closeDialog(HomeScreenModel.Announcement)
        }
    }

    LogoutDialog {
        objectName: "logoutDialog"
        visible: homeModel.dialog === HomeScreenModel.Logout
        onLogOutChosen: homeModel.confirmLogout()
        onClosed: homeModel.closeDialog(HomeScreenModel.Logout)
    }

    Component.onCompleted: homeModel.start()
}
