pragma ComponentBehavior: Bound
import QtQuick
import Kolmira.Player

// The picture of both players: a 16:9 frame as large as fits the area, centred, with the
// window's black around it whatever the window's shape, or a line saying that there is no
// video player. Nothing here paints under the picture: the video item draws it as the
// window's bottom layer. The subtitles keep above whatever covers the area's lower part.
Item {
    id: root
    property alias player: video.player
    // The height of the controls shown over the bottom of the area.
    property real coveredBottom: 0

    Binding {
        when: root.player !== null && video.height > 0
        target: root.player
        property: "subtitleLift"
        value: Math.max(0, video.y + video.height - (root.height - root.coveredBottom)) / video.height
    }

    MpvVideoItem {
        id: video
        objectName: "videoPicture"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * 16 / 9)
        height: width * 9 / 16
    }
    // Without libmpv the screens still open and close; they say why nothing plays.
    Text {
        objectName: "playerUnavailable"
        anchors.centerIn: parent
        visible: root.player !== null && !root.player.available
        text: "The video player is not available"
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
    }
}
