import QtQuick
import Kolmira.Player

// The picture of both players: a 16:9 frame as large as fits the area, centred, with black
// around it whatever the window's shape.
Rectangle {
    id: root
    property alias player: video.player
    color: "black"

    MpvVideoItem {
        id: video
        objectName: "videoPicture"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * 16 / 9)
        height: width * 9 / 16
    }
}
