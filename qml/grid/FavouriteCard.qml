import QtQuick
import Kolmira

// One favourite: its picture filling the card under a darkening towards the bottom, the
// rating badge (the star alone without a rating), the year badge when there is a year and
// the name. The current card has an amber frame, kept when the focus leaves the grid.
FocusGridTile {
    id: card
    // {"id", "name", "poster", "rating" (text), "year" ("" when missing)}
    required property var record
    // The picture, filling the card under the rest.
    default property alias picture: pictureArea.data

    // The shadow, dropped this far below the card.
    property real shadowDrop: 0
    property int shadowSpread: 10
    property real shadowStrength: 0.4
    // The darkening: where it starts (a share of the height), how dark it ends, its corners.
    property real shadeStart: 0.45
    property real shadeEnd: 0.85
    property real shadeRadius: 12
    property real ratingRadius: 7
    property int ratingIconSize: 20
    property real yearRadius: 7
    property int yearTextSize: 22
    property int nameMargin: 12
    property int nameSize: 22

    SoftGlow {
        anchors.fill: parent
        anchors.topMargin: card.shadowDrop
        anchors.bottomMargin: -card.shadowDrop
        cornerRadius: 12
        colour: "black"
        spread: card.shadowSpread
        strength: card.shadowStrength
    }
    Item {
        id: pictureArea
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        radius: card.shadeRadius
        gradient: Gradient {
            GradientStop { position: card.shadeStart; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, card.shadeEnd) }
        }
    }
    PosterBadge {
        objectName: "ratingBadge"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        radius: card.ratingRadius
        text: card.record.rating
        icon: "star"
        colour: Theme.amber
        textSize: 22
        iconSize: card.ratingIconSize
    }
    PosterBadge {
        objectName: "yearBadge"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        radius: card.yearRadius
        visible: card.record.year !== ""
        text: card.record.year
        colour: Qt.rgba(0, 0, 0, 0.7)
        textSize: card.yearTextSize
    }
    Text {
        objectName: "name"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: card.nameMargin
        text: card.record.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: card.nameSize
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
    // The amber frame stays on the card last focused; the focus itself is the white frame.
    // The grid scrolls a focused card just into its clipped view: grown, its edge would be cut.
    FocusFrame {
        control: card
        grows: false
        inset: -3
        radius: 15
    }
}
