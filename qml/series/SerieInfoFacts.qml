import QtQuick
import Kolmira

// A series' facts in its header: release date, genre, rating and cast, a row each.
Column {
    id: root
    required property SerieInfoScreenModel serie
    property real textSize: 18
    spacing: 0

    InfoRow { objectName: "releaseDateRow"; width: parent.width; textSize: root.textSize; label: "Release Date"; value: root.serie.releaseDate }
    InfoRow { objectName: "genreRow"; width: parent.width; textSize: root.textSize; label: "Genre"; value: root.serie.genre }
    InfoRow { objectName: "ratingRow"; width: parent.width; textSize: root.textSize; label: "Rating"; value: root.serie.rating }
    InfoRow { objectName: "castRow"; width: parent.width; textSize: root.textSize; label: "Cast"; value: root.serie.cast }
}
