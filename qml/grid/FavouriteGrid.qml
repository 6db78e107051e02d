import QtQuick
import QtQuick.Controls
import Kolmira

// The account's favourites of one content type as cards, five to a row, under a title bar
// with the back arrow; a text instead when there are none. Loaded once as it opens. Nothing
// is focused at first; the arrows move between the cards and the back arrow, and the card
// last focused keeps its frame. A card, by key or by click, opens the details of its title
// after the image ad where that is due (FavouriteCardsModel.open).
FocusScope {
    id: root

    // "movie" or "serie".
    property alias contentType: favouriteModel.contentType
    property string title
    property string emptyText
    // A Component whose root is a FocusGridTile taking the card's `record`.
    property alias card: grid.delegate
    property color topColour
    property color bottomColour
    property int titleBarHeight: 72
    property color emptyColour: "white"
    property int emptyWeight: Font.Normal
    // The space below the last row.
    property int bottomMargin: 0
    property alias scrollDuration: grid.scrollDuration

    FavouriteCardsModel {
        id: favouriteModel
        objectName: "favouriteModel"
    }
    Component.onCompleted: favouriteModel.start()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: root.topColour }
            GradientStop { position: 1; color: root.bottomColour }
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: grid
        visible: favouriteModel.cards.count === 0
        text: root.emptyText
        textFormat: Text.PlainText
        color: root.emptyColour
        font.pixelSize: 20
        font.weight: root.emptyWeight
    }

    // 24 around the grid and between cards: (W - 144) / 5 wide, one and a half times as high.
    FocusGrid {
        id: grid
        objectName: "grid"
        x: 24
        anchors.top: titleBar.bottom
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomMargin
        width: root.width - 48
        visible: favouriteModel.cards.count > 0
        model: favouriteModel.cards
        columnTiers: [{ value: 5 }]
        shapeTiers: [{ value: 2 / 3 }]
        spacingTiers: [{ value: 24 }]
        rowInset: 48
        onActivated: (index) => favouriteModel.open(index, root)
    }

    // Declared after the grid: the first arrow key enters the grid, not the back arrow.
    Rectangle {
        id: titleBar
        width: parent.width
        height: root.titleBarHeight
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
            text: root.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
