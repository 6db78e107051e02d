import QtQuick
import QtQuick.Controls
import Kolmira

// The account's favourite series, five to a row. The arrows move between the cards and up
// to the back arrow; the card last focused keeps its amber frame. Opening a card, by key or
// by click, may first show the advertisement.
FocusScope {
    id: root
    objectName: "SerieFavourite"

    FavouriteCardsModel {
        id: favouriteModel
        objectName: "favouriteModel"
        contentType: "serie"
    }
    Component.onCompleted: favouriteModel.start()

    function openSerie(index) {
        const id = favouriteModel.contentId(index)
        if (id === 0)
            return
        App.openAfterAd(root, () => App.pushScreen("screens/SerieInfoScreen.qml", { serieId: id }))
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1a237e" }
            GradientStop { position: 1; color: "#000000" }
        }
    }

    Item {
        id: body
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Text {
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: favouriteModel.cards.count === 0
            text: "No Favourite Series"
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 20
            font.weight: Font.Medium
        }

        // Cards (W - 144) / 5 wide: five of them with 24 px between and around them.
        FocusGrid {
            id: grid
            objectName: "favouriteGrid"
            x: 24
            y: 24
            width: parent.width - 48
            height: parent.height - 48
            visible: favouriteModel.cards.count > 0
            model: favouriteModel.cards
            columnTiers: [{ value: 5 }]
            shapeTiers: [{ value: 2 / 3 }]
            spacingTiers: [{ value: 24 }]
            rowInset: 48
            delegate: FavouriteSerieCard {}
            onActivated: (index) => root.openSerie(index)
        }
    }

    // Declared after the grid: the first arrow key enters the cards, not the back arrow.
    Rectangle {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 64
        color: "#303030"
        TitleBar {
            anchors.fill: parent
            title: ""
            onBackChosen: root.StackView.view.pop()
        }
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 80
            anchors.verticalCenter: parent.verticalCenter
            text: "Serie Favorites"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
