import QtQuick
import Kolmira

// The account's favourite movies; a card opens the movie's details, after the image ad
// where the ad rule asks for it.
FavouriteGrid {
    id: root
    objectName: "MovieFavourite"
    contentType: "movie"
    title: "Movie Favorites"
    emptyText: "No Favourite Movies"
    card: MovieFavouriteCard {}
    topColour: "black"
    bottomColour: "#2d2d2d"
    scrollDuration: 0
}
