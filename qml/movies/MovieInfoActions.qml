import QtQuick
import QtQuick.Layouts
import Kolmira

// A movie's actions in a row of equal parts: Play, Trailer (when there is one), Favourite
// and Details; the screen opens the details.
RowLayout {
    id: root
    required property MovieInfoScreenModel movie
    signal detailsRequested()

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        MovieActionButton {
            objectName: "playButton"
            anchors.centerIn: parent
            text: "Play"
            iconName: "play"
            colour: "#2e7d32"
            onClicked: root.movie.play()
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.movie.hasTrailer
        MovieActionButton {
            objectName: "trailerButton"
            anchors.centerIn: parent
            text: "Trailer"
            iconName: "film"
            colour: "#1565c0"
            onClicked: root.movie.playTrailer()
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        MovieActionButton {
            objectName: "favouriteButton"
            anchors.centerIn: parent
            text: root.movie.favourite ? "Favourited" : "Favourite"
            iconName: root.movie.favourite ? "heart" : "heart-outline"
            colour: root.movie.favourite ? "#c62828" : "#616161"
            onClicked: root.movie.toggleFavourite()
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
            onClicked: root.detailsRequested()
        }
    }
}
