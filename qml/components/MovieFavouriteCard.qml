import QtQuick
import Kolmira

// One favourite movie: the poster with a darkening towards the bottom, the rating badge
// (always there, the star alone without a rating), the year badge when there is a year and
// the name. The current card has an amber frame.
FocusGridTile {
    id: card
    required property var record

    SoftGlow {
        anchors.fill: parent
        cornerRadius: 12
        colour: "black"
        spread: 10
        strength: 0.4
    }
    MoviePoster {
        id: poster
        anchors.fill: parent
        radius: 12
        source: card.record.poster
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        gradient: Gradient {
            GradientStop { position: 0.45; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
        }
    }
    PosterBadge {
        objectName: "ratingBadge"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        text: card.record.rating
        icon: "star"
        colour: Theme.amber
        textSize: 13
        iconSize: 14
    }
    PosterBadge {
        objectName: "yearBadge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        visible: card.record.year !== ""
        text: card.record.year
        colour: Qt.rgba(0, 0, 0, 0.7)
        textSize: 13
    }
    Text {
        objectName: "name"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        text: card.record.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: 17
        font.weight: Font.Bold
    }
    Rectangle {
        objectName: "currentFrame"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 4
        border.color: Theme.amber
        opacity: card.current ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
