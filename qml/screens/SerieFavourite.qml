import QtQuick
import Kolmira

// The account's favourite series; a card opens the series' details, after the image ad
// where the ad rule asks for it. A card without an id opens nothing.
FavouriteGrid {
    id: root
    objectName: "SerieFavourite"
    contentType: "serie"
    title: "Serie Favorites"
    emptyText: "No Favourite Series"
    card: FavouriteSerieCard {}
    topColour: "#1a237e"
    bottomColour: "#000000"
    titleBarHeight: 64
    emptyColour: Qt.rgba(1, 1, 1, 0.7)
    emptyWeight: Font.Medium
    bottomMargin: 24
}
