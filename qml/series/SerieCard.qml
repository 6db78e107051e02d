import QtQuick
import Kolmira

// One series of the catalogue grid: poster with year and rating badges, the name (sideways
// scrollable when longer than the tile) and the genre line. Drawn highlighted exactly while
// it holds the keyboard focus; the grid moves the focus and reports its activation.
FocusGridTile {
    id: card
    // The grid's record: {"id", "name", "poster", "year", "genre", "rating" (missing: no badge)}.
    required property var record
    readonly property bool focused: activeFocus
    readonly property color titleColour: focused ? Theme.yellowAccent : "white"

    // Shadow under the frame.
    SoftGlow {
        x: 2
        y: 2 + (card.focused ? 6 : 2)
        width: parent.width - 4
        height: parent.height - 4
        cornerRadius: 14
        spread: card.focused ? 16 : 7
        colour: card.focused ? Theme.yellowAccent : "#607d8b"
        strength: card.focused ? 0.7 : 0.13
        Behavior on spread { NumberAnimation { duration: 200 } }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 2
        radius: 14
        color: card.focused ? Qt.rgba(0.18, 0.55, 0.2, 0.9) : Qt.rgba(0, 0, 0, 0.85)
        Behavior on color { ColorAnimation { duration: 200 } }

        // Inset so that the square poster stays inside the rounded corners.
        readonly property real inset: 5
        readonly property real posterHeight: (height - inset) * 11 / 14

        Item {
            id: posterArea
            objectName: "poster"
            x: frame.inset
            y: frame.inset
            width: frame.width - 2 * frame.inset
            height: frame.posterHeight - frame.inset
            clip: true
            readonly property string address: card.record.poster !== undefined ? String(card.record.poster) : ""
            readonly property bool hasAddress: address !== "" && address !== "null"
            // "none", "loading", "failed" or "shown": what the poster area shows.
            readonly property string shows: !hasAddress ? "none"
                : picture.status === Image.Error ? "failed"
                : picture.status === Image.Ready ? "shown" : "loading"

            Picture {
                id: picture
                anchors.fill: parent
                visible: posterArea.hasAddress
                source: posterArea.hasAddress ? posterArea.address : ""
                fillMode: Image.PreserveAspectCrop
                placeholderColor: "#121212"
            }
            Spinner {
                anchors.centerIn: parent
                width: 18
                height: 18
                thickness: 2
                visible: posterArea.shows === "loading"
            }
            Rectangle {
                anchors.fill: parent
                color: "#2a2a2a"
                visible: posterArea.shows === "none" || posterArea.shows === "failed"
                Icon {
                    anchors.centerIn: parent
                    size: 36
                    name: posterArea.shows === "failed" ? "broken-image" : "film"
                    colour: posterArea.shows === "failed" ? "#f44336" : "#ffffff"
                    opacity: posterArea.shows === "failed" ? 1 : 0.54
                }
            }

            PosterBadge {
                objectName: "yearBadge"
                x: 7
                y: 7
                colour: Qt.rgba(0.22, 0.28, 0.31, 0.85)
                text: card.record.year !== undefined ? String(card.record.year) : ""
            }
            PosterBadge {
                objectName: "ratingBadge"
                anchors.right: parent.right
                anchors.rightMargin: 7
                y: 7
                visible: card.record.rating !== undefined
                colour: Qt.rgba(1, 0.75, 0, 0.9)
                icon: "star"
                text: card.record.rating !== undefined ? String(card.record.rating) : ""
            }
        }

        Column {
            x: 8
            y: frame.posterHeight + 4
            width: frame.width - 16
            spacing: 3

            // Longer names are not cut: they can be scrolled sideways, and scroll by
            // themselves while the card has the focus.
            TickerText {
                objectName: "nameLine"
                width: parent.width
                cut: false
                running: card.focused
                horizontalAlignment: Text.AlignLeft
                text: card.record.name !== undefined ? card.record.name : ""
                color: card.titleColour
                font.pixelSize: 13
                font.weight: Font.Bold
                font.letterSpacing: 0.1
                colourMs: 200
            }
            Row {
                objectName: "genreLine"
                width: parent.width
                spacing: 4
                readonly property string genre: card.record.genre !== undefined ? String(card.record.genre).trim() : ""
                visible: genre !== "" && genre !== "null"
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "film-reel"
                    size: 11
                    colour: "#81d4fa"
                }
                Text {
                    width: parent.width - 15
                    text: parent.genre
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 11
                    font.italic: true
                }
            }
        }

        // The border over the poster, so that it frames it.
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: card.focused ? 5 : 1.2
            border.color: card.focused ? Theme.yellowAccent : "#37474f"
            Behavior on border.width { NumberAnimation { duration: 200 } }
            Behavior on border.color { ColorAnimation { duration: 200 } }
        }
    }
    // The yellow border is the frame; the card grows.
    FocusFrame {
        control: card
        framed: false
    }
}
