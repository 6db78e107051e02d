import QtQuick
import Kolmira

// A series' actions under its facts: Description (the screen opens it), Trailer (when
// there is one) and Favourite, flowing onto a new line when the header is narrow.
Flow {
    id: root
    required property SerieInfoScreenModel serie
    property real textSize: 18
    signal descriptionRequested()
    spacing: 16

    OutlinedIconButton {
        objectName: "descriptionButton"
        text: "Description"
        iconName: "info"
        iconColour: Theme.deepPurple
        textSize: root.textSize
        onClicked: root.descriptionRequested()
    }
    OutlinedIconButton {
        objectName: "trailerButton"
        visible: root.serie.hasTrailer
        text: "Trailer"
        iconName: "film"
        iconColour: Theme.lightBlueAccent
        textSize: root.textSize
        onClicked: root.serie.openTrailer()
    }
    OutlinedIconButton {
        objectName: "favouriteButton"
        text: root.serie.isFavourite ? "Remove Favourite" : "Favourite"
        iconName: root.serie.isFavourite ? "heart" : "heart-outline"
        iconColour: Theme.redAccent
        labelColour: Theme.redAccent
        textSize: root.textSize
        onClicked: root.serie.toggleFavourite()
    }
}
