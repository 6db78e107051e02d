import QtQuick
import Kolmira

// One favourite series: its poster cropped to the card, a film icon when there is none.
FavouriteCard {
    id: card
    shadowDrop: 4
    shadowSpread: 8
    shadowStrength: 0.3
    shadeStart: 0
    shadeEnd: 0.7
    shadeRadius: 0
    ratingRadius: 12
    ratingIconSize: 16
    yearRadius: 10
    yearTextSize: 12
    nameMargin: 10
    nameSize: 14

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
    }
}
