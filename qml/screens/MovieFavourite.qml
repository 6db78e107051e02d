import QtQuick
import QtQuick.Controls
import Kolmira

// The account's favourite movies as cards, five to a row; a card opens the movie's
// details, after the image ad where the ad rule asks for it. Loaded once as it opens.
// Nothing is focused at first; the arrows move between the cards and the back arrow.
FocusScope {
    id: root
    objectName: "MovieFavourite"

    FavouriteCardsModel {
        id: favouriteModel
        objectName: "favouriteModel"
        contentType: "movie"
    }
    Component.onCompleted: favouriteModel.start()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: "#2d2d2d" }
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: grid
        visible: favouriteModel.cards.count === 0
        text: "No Favourite Movies"
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
    }

    // 24 around the grid and between cards: (W - 144) / 5 wide, one and a half times as high.
    FocusGrid {
        id: grid
        objectName: "grid"
        x: 24
        anchors.top: titleBar.bottom
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        width: root.width - 48
        model: favouriteModel.cards
        columnTiers: [{ value: 5 }]
        shapeTiers: [{ value: 2 / 3 }]
        spacingTiers: [{ value: 24 }]
        rowInset: 48
        scrollDuration: 0
        delegate: MovieFavouriteCard {}
        onActivated: (index) => {
            const id = favouriteModel.contentId(index)
            App.openAfterAd(root, () => App.pushScreen("screens/MovieInfoScreen.qml", { contentId: id }))
        }
    }

    // Declared after the grid: the first arrow key enters the grid, not the back arrow.
    Rectangle {
        id: titleBar
        width: parent.width
        height: 72
        color: "#303030"
        TitleBar {
            anchors.fill: parent
            title: ""
            onBackChosen: root.StackView.view.pop()
        }
        Text {
            objectName: "title"
            x: 80
            anchors.verticalCenter: parent.verticalCenter
            text: "Movie Favorites"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
