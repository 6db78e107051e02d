import QtQuick
import QtQuick.Controls
import Kolmira

// The 18+ catalogue, reached through the PIN: one paged grid of movie tiles without the
// genre line. Nothing is focused when it opens; the first arrow enters the grid. Any scroll
// movement asks for the next page.
FocusScope {
    id: root
    objectName: "AdultView"

    AdultViewModel {
        id: adultModel
        objectName: "adultModel"
    }
    Component.onCompleted: adultModel.start()

    Background {
        anchors.fill: parent
        dim: 0.45
    }

    MovieGrid {
        id: movieGrid
        x: 12
        anchors.top: titleBar.bottom
        anchors.topMargin: 25
        anchors.bottom: parent.bottom
        width: root.width - 24
        screenModel: adultModel
        screen: root
        showGenre: false
        onLoadMore: (page) => adultModel.loadMore(page)
        onBack: root.StackView.view.pop()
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
            text: "Adult Movies"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
