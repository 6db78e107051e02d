import QtQuick
import Kolmira

// One favourite series: the poster filling the card, rating and year badges, the name at
// the bottom, and an amber frame while it is the list's current card (kept when the focus
// leaves the grid).
FocusGridTile {
    id: card
    // {"id", "name", "poster", "rating" (text), "year" ("" when missing)}
    required property var record

    SoftGlow {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        cornerRadius: 12
        spread: 8
        colour: "black"
        strength: 0.3
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "#121212"
        clip: true

        Picture {
            id: poster
            anchors.fill: parent
            source: card.record.poster
            fillMode: Image.PreserveAspectCrop
            placeholderColor: "#121212"
        }
        // No poster to show.
        Rectangle {
            anchors.fill: parent
            color: "#121212"
            visible: poster.status === Image.Error || card.record.poster === ""
            Icon {
                anchors.centerIn: parent
                name: "film"
                size: 40
                opacity: 0.54
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.7) }
            }
        }
        PosterBadge {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            radius: 12
            colour: Theme.amber
            icon: "star"
            iconSize: 16
            textSize: 13
            text: card.record.rating
        }
        PosterBadge {
            x: 8
            y: 8
            radius: 10
            visible: card.record.year !== ""
            colour: Qt.rgba(0, 0, 0, 0.7)
            textSize: 12
            text: card.record.year
        }
        Text {
            objectName: "name"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            text: card.record.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 14
            font.weight: Font.Bold
        }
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
