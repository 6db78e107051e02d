pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// One movie: cover and poster, name and facts, the description, and the actions Play
// (sources, then the content gate), Trailer, Favourite and Details. No key code of its
// own: arrows move the focus between the back button and the actions, Enter activates,
// Back leaves. Nothing is focused when the screen opens.
// The linter of Qt 6.4 knows no 64-bit integer type: it cannot type the id alias.
FocusScope { // qmllint disable alias
    id: root
    objectName: "MovieInfoScreen"
    property alias contentId: movieModel.contentId

    MovieInfoScreenModel {
        id: movieModel
        objectName: "movieModel"
        onSourcesReady: root.showSources()
    }
    Component.onCompleted: movieModel.start()

    DiagonalGradient {
        anchors.fill: parent
        from: "black"
        to: "#2a0d3d"
    }

    MovieInfoPlaceholder {
        objectName: "placeholder"
        anchors.fill: parent
        visible: movieModel.loading
    }

    Item {
        id: shown
        objectName: "details"
        anchors.fill: parent
        visible: !movieModel.loading

        // The cover, darkened towards the bottom; its lower corners are rounded by a
        // rounded band of the gradient's last colour under the picture's lower edge.
        Rectangle {
            id: header
            y: -radius
            width: parent.width
            height: root.height * 0.38 + radius
            radius: 28
            color: "#0d0a12"
            Item {
                id: coverArea
                y: header.radius
                width: parent.width
                height: root.height * 0.38 - header.radius
                clip: true
                Picture {
                    objectName: "cover"
                    anchors.fill: parent
                    source: movieModel.cover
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
            id: headline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: header.bottom
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            anchors.bottomMargin: 16
            spacing: 28

            Rectangle {
                objectName: "posterCard"
                Layout.preferredWidth: root.width * 0.13
                Layout.preferredHeight: root.height * 0.25
                Layout.alignment: Qt.AlignBottom
                visible: movieModel.posterShown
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
                    source: movieModel.poster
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
                    text: movieModel.name
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: root.width * 0.045 + 8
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
                        text: movieModel.year
                        iconName: "calendar"
                        accent: "#b388ff"
                    }
                    InfoChip {
                        objectName: "genreChip"
                        visible: text !== "" && text !== "N/A"
                        text: movieModel.genre
                        iconName: "film-reel"
                        accent: "#e040fb"
                    }
                    InfoChip {
                        objectName: "countryChip"
                        visible: text !== "" && text !== "N/A"
                        text: movieModel.country
                        iconName: "flag"
                        accent: "#1de9b6"
                    }
                }
            }
        }

        ColumnLayout {
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 32
            anchors.topMargin: 24
            spacing: 20

            RowLayout {
                Layout.fillWidth: true
                spacing: 24
                Repeater {
                    model: [
                        { label: "Duration", value: movieModel.duration },
                        { label: "Release", value: movieModel.releaseDate },
                        { label: "Rating", value: movieModel.rating },
                        { label: "Actors", value: movieModel.actors }
                    ]
                    ColumnLayout {
                        id: fact
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 4
                        Text {
                            text: fact.modelData.label
                            textFormat: Text.PlainText
                            color: Qt.rgba(1, 1, 1, 0.6)
                            font.pixelSize: 18
                        }
                        Text {
                            objectName: fact.modelData.label.toLowerCase() + "Value"
                            Layout.fillWidth: true
                            text: fact.modelData.value
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.pixelSize: 22
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.06)
                border.color: Qt.rgba(1, 1, 1, 0.1)
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 20
                    spacing: 8
                    Text {
                        text: "Description"
                        textFormat: Text.PlainText
                        color: Theme.amber
                        font.pixelSize: root.width * 0.045
                        font.weight: Font.Bold
                    }
                    Text {
                        objectName: "description"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: movieModel.description
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.88)
                        font.pixelSize: 25
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: 70
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    MovieActionButton {
                        objectName: "playButton"
                        anchors.centerIn: parent
                        text: "Play"
                        iconName: "play"
                        colour: "#2e7d32"
                        onClicked: movieModel.play()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: movieModel.hasTrailer
                    MovieActionButton {
                        objectName: "trailerButton"
                        anchors.centerIn: parent
                        text: "Trailer"
                        iconName: "film"
                        colour: "#1565c0"
                        onClicked: movieModel.playTrailer()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    MovieActionButton {
                        objectName: "favouriteButton"
                        anchors.centerIn: parent
                        text: movieModel.favourite ? "Favourited" : "Favourite"
                        iconName: movieModel.favourite ? "heart" : "heart-outline"
                        colour: movieModel.favourite ? "#c62828" : "#616161"
                        onClicked: movieModel.toggleFavourite()
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    MovieActionButton {
                        objectName: "detailsButton"
                        anchors.centerIn: parent
                        text: "Details"
                        iconName: "info"
                        colour: "#00897b"
                        onClicked: detailsDialog.open()
                    }
                }
            }
        }
    }

    AbstractButton {
        id: back
        objectName: "backButton"
        x: 8
        y: 8
        width: 48
        height: 48
        background: Rectangle {
            radius: width / 2
            color: back.activeFocus ? Qt.rgba(0, 0, 0, 0.85) : back.hovered ? Qt.rgba(0.2, 0.2, 0.2, 0.7) : Qt.rgba(0, 0, 0, 0.6)
            Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            FocusFrame {
                control: back
                inset: 0
                radius: width / 2
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "back"
                size: 26
            }
        }
        onClicked: root.StackView.view.pop()
    }

    NoticeDialog {
        id: detailsDialog
        objectName: "detailsDialog"
        title: "Description"
        titleColour: "white"
        text: movieModel.description
        boxSize: Qt.size(Math.min(720, root.width * 0.6), Math.min(360, root.height * 0.5))
        firstFocus: closeDetails
        closePolicy: Popup.CloseOnEscape
        DialogTextButton {
            id: closeDetails
            objectName: "closeButton"
            text: "Close"
            onClicked: detailsDialog.close()
        }
    }

    Component {
        id: sourcesDialog
        MovieSourcesDialog {
            screen: root
            sources: movieModel.sources
            onChosen: index => movieModel.chooseSource(index)
            onFinished: destroy()
        }
    }
    function showSources() {
        (sourcesDialog.createObject(root) as MovieSourcesDialog).open()
    }
}
