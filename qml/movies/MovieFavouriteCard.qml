import QtQuick
import Kolmira

// One favourite movie: its poster with rounded corners.
FavouriteCard {
    id: card
    MoviePoster {
        anchors.fill: parent
        radius: 12
        source: card.record.poster
    }
}
