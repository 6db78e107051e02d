pragma ComponentBehavior: Bound
import QtQuick
import Kolmira

// The paged grid of movie tiles that the movie catalogue and the 18+ catalogue show: three
// rows of placeholders while the first page loads, a spinner while a later one does, a line
// when there are no movies, with Retry and Back when the first page could not be loaded. A tile opens the movie's details; one without an id (0) opens
// nothing. Scrolling near the end asks for the next page (`loadMore`).
Item {
    id: root
    required property MovieGridModel screenModel
    // The screen the grid is on, for the failure notice's focus.
    property Item screen
    property bool showGenre: true
    property alias firstFocus: grid.firstFocus
    property alias firstRowExit: grid.firstRowExit
    readonly property alias grid: grid
    signal loadMore(int page)
    // Back of the failure notice: the screen closes.
    signal back()

    SkeletonSweep {
        id: placeholders
        objectName: "placeholderGrid"
        anchors.fill: parent
        clip: true
        visible: root.screenModel.paging.loading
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
        visible: !root.screenModel.paging.loading && count > 0
        model: root.screenModel.items
        paging: root.screenModel.paging
        columnTiers: [{ above: 1200, value: 7 }, { above: 900, value: 6 }, { above: 600, value: 5 }, { value: 4 }]
        shapeTiers: [{ above: 900, value: 0.65 }, { above: 600, value: 0.6 }, { value: 0.55 }]
        spacingTiers: [{ value: 10 }]
        rowInset: 24
        delegate: MovieTile {
            showGenre: root.showGenre
        }
        onActivated: (index) => root.screenModel.open(index)
        onLoadMore: (page) => root.loadMore(page)
    }

    Spinner {
        objectName: "loadingMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        visible: root.screenModel.paging.loadingMore
    }

    Text {
        id: emptyText
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: !root.screenModel.paging.loading && root.screenModel.items.count === 0
        text: "No movies found."
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 24
    }
    // Under the line above when the first page could not be loaded.
    LoadFailedNotice {
        anchors.top: emptyText.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        screen: root.screen
        visible: root.screenModel.paging.failed && emptyText.visible
        onRetry: root.screenModel.paging.retry()
        onBack: root.back()
    }
}
