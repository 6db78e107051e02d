import QtQuick
import QtQuick.Window
import Kolmira

// The arrow-key grid of the catalogue screens: a virtualised grid of tiles that the screen
// draws (its delegate's root is a FocusGridTile), laid out by the screen's tiers for the
// window width. A tile that gains the focus becomes the current one and its row is
// scrolled fully into view; inside the grid the arrows are taken here, and a key that
// leaves the grid is passed on to the shell's directional traversal (or, Up from the first
// row, to the screen's firstRowExit control). Scrolling near the end asks the screen's
// paging for the next page and hands it over with loadMore().
FocusScope {
    id: root

    // A GridItems (or any list model): a reset is a fresh list, inserted rows a new page.
    property alias model: grid.model
    // A Component whose root is a FocusGridTile.
    property alias delegate: grid.delegate
    property alias columnTiers: gridGeometry.columnTiers
    property alias shapeTiers: gridGeometry.shapeTiers
    property alias spacingTiers: gridGeometry.spacingTiers
    property alias rowInset: gridGeometry.rowInset
    property alias listOrderMoves: gridGeometry.listOrderMoves
    property real windowWidth: Window.width
    // The scroll to a focused row; 0 jumps there.
    property int scrollDuration: 300
    // Tiles of a fresh list grow and fade in one after the other.
    property bool entranceAnimation: true
    // Tile 0 takes the focus when a fresh list is shown.
    property bool firstFocus: false
    // The control Up from the first row goes to; none leaves that key to the traversal.
    property Item firstRowExit: null
    // The screen's paging; none: the grid never asks for more.
    property GridPaging paging: null
    // The tile drawn as the current one: the last to gain the focus, -1 for none.
    property int currentIndex: -1

    readonly property int count: grid.count
    readonly property GridGeometry geometry: gridGeometry
    readonly property GridView view: grid

    // A tile was clicked (byPointer) or activated with Enter/Select; it is already current.
    signal activated(int index, bool byPointer)
    // The paging granted this page; the screen requests it.
    signal loadMore(int page)

    // Gives tile `index` the keyboard focus, building it first when it is out of view.
    function focusTile(index) {
        if (index < 0 || index >= grid.count)
            return
        grid.forceLayout()
        const tile = grid.itemAtIndex(index)
        if (tile) {
            tile.forceActiveFocus(Qt.TabFocusReason)
        } else {
            // Current at once, so that a key pressed before the tile is built moves on from it.
            currentIndex = index
            _pendingFocus = index
            scrollToIndex(index)
        }
    }
    // Down from the screen's top row: tile 0 takes the focus when there is one.
    function enterFromTop() {
        if (grid.count === 0)
            return false
        focusTile(0)
        return true
    }
    // Scrolls as little as needed to show the row of tile `index` whole.
    function scrollToIndex(index) {
        _scroll(index, scrollDuration)
    }

    property int _pendingFocus: -1
    readonly property bool _entering: entranceAnimation && entranceWindow.running

    function _scroll(index, duration) {
        scroller.stop()
        const target = grid.originY + gridGeometry.scrollTarget(index, grid.contentY - grid.originY, grid.height)
        if (target === grid.contentY)
            return
        if (duration > 0) {
            scroller.duration = duration
            scroller.to = target
            scroller.start()
        } else {
            grid.contentY = target
        }
    }
    function _tileFocused(index) {
        currentIndex = index
        scrollToIndex(index)
    }
    function _activate(index, byPointer) {
        currentIndex = index
        activated(index, byPointer)
    }
    // Tiles enter along the diagonals of the rows in view, 50 ms apart.
    function _entranceDelay(index) {
        const columns = gridGeometry.columns
        const topRow = Math.floor((grid.contentY - grid.originY) / Math.max(1, gridGeometry.rowHeight))
        return Math.max(0, Math.floor(index / columns) - topRow + index % columns) * 50
    }
    function _freshList() {
        scroller.stop()
        grid.contentY = grid.originY
        currentIndex = -1
        _pendingFocus = -1
        entranceWindow.restart()
        if (firstFocus)
            firstFocusTimer.restart()
    }

    GridGeometry {
        id: gridGeometry
        windowWidth: root.windowWidth
        firstRowExit: root.firstRowExit !== null
        moreBelow: root.paging !== null && root.paging.moreToCome
        // A resized window lays the tiles out anew: the current row stays in view.
        onChanged: if (root.currentIndex >= 0) relayoutTimer.restart()
    }

    GridView {
        id: grid
        // A direct child: the tiles find the grid as their view's parent.
        // The view lays out floor(width / cellWidth) columns: the half pixel keeps a rounding
        // error in the product from costing a column (7 columns in a window 1201 wide).
        width: gridGeometry.columns * cellWidth + 0.5
        height: root.height
        clip: true
        focus: true
        cellWidth: gridGeometry.tileWidth + gridGeometry.spacing
        cellHeight: gridGeometry.rowHeight
        // One row built ahead of the view either way: its posters load before it comes in,
        // even with an arrow key held; each row more kept a row of tiles and posters in memory.
        cacheBuffer: Math.max(0, gridGeometry.rowHeight)
        // The focus and the scrolling are ours, not the view's current item.
        currentIndex: -1
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds

        // The arrows, as the shell's key table maps them.
        Navigation.onMove: (event) => {
            const to = gridGeometry.neighbour(root.currentIndex, event.action, grid.count)
            if (to >= 0) {
                root.focusTile(to)
            } else if (to === GridGeometry.ToExit) {
                root.firstRowExit.forceActiveFocus(Qt.TabFocusReason)
                root.currentIndex = 0
            }
            event.accepted = to !== GridGeometry.PassOn
        }

        onContentYChanged: {
            if (!root.paging)
                return
            const page = root.paging.nextPageFor(contentY - originY, contentHeight - height)
            if (page > 0)
                root.loadMore(page)
        }
        onMovementStarted: scroller.stop()

        NumberAnimation {
            id: scroller
            target: grid
            property: "contentY"
            // Ease-in-out: slow at both ends.
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onModelReset() { root._freshList() }
    }

    // Tiles built while this runs enter animated; those built later by scrolling do not.
    Timer {
        id: entranceWindow
        interval: 1000
    }
    Timer {
        id: relayoutTimer
        interval: 0
        onTriggered: {
            grid.forceLayout()
            root._scroll(root.currentIndex, 0)
        }
    }
    // Once the view has taken in the new list. Owned by the grid, so it never fires for a
    // screen that has closed.
    Timer {
        id: firstFocusTimer
        interval: 0
        onTriggered: if (root.firstFocus && grid.count > 0) root.focusTile(0)
    }

    Component.onCompleted: entranceWindow.start()
    // A closing screen's view-model, and the list model with it, may go before this grid; the
    // view then built its first tile again while all went down, and now and then that tile
    // was left over, deleted by no one, with its poster. So the model is let go first.
    Component.onDestruction: grid.model = null
}
