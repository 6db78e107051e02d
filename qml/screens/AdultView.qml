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

    Item {
        id: gridArea
        x: 12
        anchors.top: titleBar.bottom
        anchors.topMargin: 25
        anchors.bottom: parent.bottom
        width: root.width - 24

        SkeletonSweep {
            id: placeholders
            objectName: "placeholderGrid"
            anchors.fill: parent
            clip: true
            visible: adultModel.paging.loading
            Grid {
                columns: grid.geometry.columns
                spacing: grid.geometry.spacing
                Repeater {
                    model: grid.geometry.columns * 3
                    SkeletonBox {
                        sweep: placeholders
                        width: grid.geometry.tileWidth
                        height: grid.geometry.tileHeight
                        radius: 12
                        color: "#3a3a3a"
                    }
                }
            }
        }

        FocusGrid {
            id: grid
            objectName: "grid"
            anchors.fill: parent
            visible: !adultModel.paging.loading && count > 0
            model: adultModel.items
            paging: adultModel.paging
            columnTiers: [{ above: 1200, value: 7 }, { above: 900, value: 6 }, { above: 600, value: 5 }, { value: 4 }]
            shapeTiers: [{ above: 900, value: 0.65 }, { above: 600, value: 0.6 }, { value: 0.55 }]
            spacingTiers: [{ value: 10 }]
            rowInset: 24
            delegate: MovieTile {
                showGenre: false
            }
            // A tile without an id (0) opens nothing.
            onActivated: (index) => {
                const id = adultModel.movieId(index)
                if (id > 0)
                    App.openMovieInfo(id)
            }
            onLoadMore: (page) => adultModel.loadMore(page)
        }

        Spinner {
            objectName: "loadingMore"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            visible: adultModel.paging.loadingMore
        }

        Text {
            objectName: "emptyText"
            anchors.centerIn: parent
            visible: !adultModel.paging.loading && adultModel.items.count === 0
            text: "No movies found."
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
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
            text: "Adult Movies"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
    }
}
