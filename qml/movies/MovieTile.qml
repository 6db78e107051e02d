import QtQuick
import Kolmira

// One movie of the movie grids: poster with year and rating badges, the name and, where
// the grid shows it, the genre line. The current tile is green with a blue frame and a red
// glow; the others are near-black with a thin grey frame and a soft shadow.
FocusGridTile {
    id: tile
    required property var record
    property bool showGenre: true

    // The other tiles' shadow is the same for all of them: one shared picture. The rings
    // are drawn for the current tile and while a tile's colour fades after it.
    StillGlow {
        anchors.fill: parent
        visible: !glow.visible
        cornerRadius: card.radius
        colour: "black"
        spread: 6
        strength: 0.3
    }
    SoftGlow {
        id: glow
        anchors.fill: parent
        visible: tile.current || glowFade.running
        cornerRadius: card.radius
        colour: tile.current ? "#ff1744" : "black"
        spread: tile.current ? 14 : 6
        strength: tile.current ? 0.45 : 0.3
        Behavior on colour { ColorAnimation { id: glowFade; duration: 200 } }
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: tile.current ? Qt.rgba(0.3, 0.69, 0.31, 0.9) : "#121212"
        border.width: tile.current ? 5 : 1.5
        border.color: tile.current ? "#2196f3" : "#616161"
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        // The green look is the grid's current tile, which stays while the focus is in the
        // top row; the focus itself is the frame.
        FocusFrame {
            control: tile
            radius: 16
        }

        MoviePoster {
            id: poster
            x: card.border.width
            y: card.border.width
            width: parent.width - 2 * x
            height: parent.height * 0.7 - y
            radius: card.radius - card.border.width
            topCornersOnly: true
            source: tile.record.poster
        }
        PosterBadge {
            objectName: "yearBadge"
            anchors.left: poster.left
            anchors.top: poster.top
            anchors.margins: 6
            visible: tile.record.year !== ""
            text: tile.record.year
            colour: Qt.rgba(0, 0, 0, 0.7)
        }
        PosterBadge {
            objectName: "ratingBadge"
            anchors.right: poster.right
            anchors.top: poster.top
            anchors.margins: 6
            visible: tile.record.rating !== ""
            text: tile.record.rating
            icon: "star"
            colour: Theme.amber
        }
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: poster.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            topPadding: Math.max(4, (height - implicitHeight) / 2)
            spacing: 2
            TickerText {
                objectName: "name"
                width: parent.width
                text: tile.record.name
                horizontalAlignment: Text.AlignLeft
                running: tile.activeFocus
                color: "white"
                font.pixelSize: 16
                font.weight: tile.current ? Font.Bold : Font.Medium
            }
            Text {
                objectName: "genre"
                width: parent.width
                visible: tile.showGenre && text !== ""
                text: tile.record.genre
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: tile.current ? "#e0e0e0" : "#9e9e9e"
                font.pixelSize: 11
                font.italic: true
            }
        }
    }
}
