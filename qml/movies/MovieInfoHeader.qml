import QtQuick
import QtQuick.Layouts
import Kolmira

// The head of a movie's details: the cover, darkened towards the bottom, and on its lower
// edge the poster beside the name and the chips of year, genre and country. Its lower
// corners are rounded by a rounded band of the gradient's last colour under the picture's
// lower edge. Sizes follow the screen's.
Item {
    id: root
    required property MovieInfoScreenModel movie
    required property size screenSize
    height: screenSize.height * 0.38

    Rectangle {
        id: header
        y: -radius
        width: parent.width
        height: root.height + radius
        radius: 28
        color: "#0d0a12"
        Item {
            y: header.radius
            width: parent.width
            height: root.height - header.radius
            clip: true
            Picture {
                objectName: "cover"
                anchors.fill: parent
                source: root.movie.cover
                fillMode: Image.PreserveAspectCrop
                placeholderColor: "#2b2b2b"
                fallbackSource: ""
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0.05, 0.04, 0.07, 0.15) }
                    GradientStop { position: 0.55; color: Qt.rgba(0.05, 0.04, 0.07, 0.55) }
                    GradientStop { position: 1; color: header.color }
                }
            }
        }
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        anchors.bottomMargin: 16
        spacing: 28
        Rectangle {
            objectName: "posterCard"
            Layout.preferredWidth: root.screenSize.width * 0.13
            Layout.preferredHeight: root.screenSize.height * 0.25
            Layout.alignment: Qt.AlignBottom
            visible: root.movie.posterShown
            radius: 12
            color: "#2b2b2b"
            clip: true
            // Raised off the cover.
            Rectangle {
                z: -1
                x: 4
                y: 6
                width: parent.width
                height: parent.height
                radius: parent.radius
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            Picture {
                id: poster
                objectName: "poster"
                anchors.fill: parent
                source: root.movie.poster
                fillMode: Image.PreserveAspectCrop
                placeholderColor: "#2b2b2b"
                fallbackSource: status === Image.Error ? "" : Theme.asset("logos/noPoster.png")
            }
            Icon {
                objectName: "posterFailed"
                anchors.centerIn: parent
                visible: poster.status === Image.Error
                name: "film"
                colour: "#9e9e9e"
                size: 48
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            spacing: 12
            Text {
                objectName: "name"
                Layout.fillWidth: true
                text: root.movie.name
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: root.screenSize.width * 0.045 + 8
                font.weight: Font.Bold
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.8)
            }
            Row {
                spacing: 10
                InfoChip {
                    objectName: "yearChip"
                    visible: text !== "" && text !== "N/A"
                    text: root.movie.year
                    iconName: "calendar"
                    accent: "#b388ff"
                }
                InfoChip {
                    objectName: "genreChip"
                    visible: text !== "" && text !== "N/A"
                    text: root.movie.genre
                    iconName: "film-reel"
                    accent: "#e040fb"
                }
                InfoChip {
                    objectName: "countryChip"
                    visible: text !== "" && text !== "N/A"
                    text: root.movie.country
                    iconName: "flag"
                    accent: "#1de9b6"
                }
            }
        }
    }
}
