import QtQuick
import Kolmira

// The channel a zap is on its way to, or the one playing: its logo, its name and its place
// in the list ("12 / 40"), at the bottom of the picture. Fades in and out.
Rectangle {
    id: root
    objectName: "zapBanner"
    property ChannelZapper zapper

    width: Math.min(parent.width - 80, 720)
    height: 112
    radius: 16
    color: Qt.rgba(0, 0, 0, 0.72)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.18)
    opacity: zapper && zapper.bannerShown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Rectangle {
        id: logoBox
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 144
        height: 80
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.08)
        Picture {
            objectName: "zapLogo"
            anchors.fill: parent
            anchors.margins: 6
            source: root.zapper ? root.zapper.logo : ""
            placeholderColor: "transparent"
            fallbackFillMode: Image.PreserveAspectFit
        }
    }
    Column {
        anchors.left: logoBox.right
        anchors.leftMargin: 20
        anchors.right: place.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            objectName: "zapName"
            width: parent.width
            text: root.zapper ? root.zapper.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 26
            font.bold: true
        }
        Spinner {
            objectName: "zapSpinner"
            width: 22
            height: 22
            thickness: 3
            colour: Theme.pinkAccent
            visible: root.zapper && root.zapper.opening
        }
    }
    Text {
        id: place
        objectName: "zapPlace"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        text: root.zapper ? root.zapper.place : ""
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.85)
        font.pixelSize: 22
    }
}
