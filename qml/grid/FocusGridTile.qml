import QtQuick
import Kolmira

// The root of a FocusGrid delegate: the focusable tile the arrows move between, sized by
// the grid's geometry. The screen draws the tile inside it (anchors.fill: parent) and reads
// `current` (the grid's current index is this one) or activeFocus for its highlighted look.
// Enter/Select and clicks activate it through the grid.
Item {
    id: tile
    required property int index
    readonly property FocusGrid grid: GridView.view ? GridView.view.parent as FocusGrid : null
    readonly property bool current: grid !== null && grid.currentIndex === index
    // How far the entrance has come: 0 (not shown) to 1.
    readonly property real entrance: body.opacity
    // The screen's drawing goes into the body, which alone takes part in the entrance: the
    // tile itself stays in place and opaque, so that the focus traversal and clicks find
    // it while the grid is still coming in.
    default property alias content: body.data

    objectName: "GridItem " + index
    width: grid ? grid.geometry.tileWidth : 0
    height: grid ? grid.geometry.tileHeight : 0
    activeFocusOnTab: true

    onActiveFocusChanged: if (activeFocus && grid) grid._tileFocused(index)
    // Enter/Select on the focused tile.
    Navigation.onActivated: if (grid) grid._activate(index, false)

    TapHandler {
        onTapped: {
            tile.forceActiveFocus(Qt.MouseFocusReason)
            if (tile.grid)
                tile.grid._activate(tile.index, true)
        }
    }

    Item {
        id: body
        anchors.fill: parent
    }

    // Grows from nothing and fades in, after the tiles before it in the entrance order.
    SequentialAnimation {
        id: entranceAnimation
        PauseAnimation { id: entranceDelay }
        ParallelAnimation {
            NumberAnimation { target: body; property: "scale"; to: 1; duration: 375; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.ease }
            NumberAnimation { target: body; property: "opacity"; to: 1; duration: 375; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.ease }
        }
    }

    Component.onCompleted: {
        if (!grid)
            return
        if (grid._entering) {
            body.scale = 0
            body.opacity = 0
            entranceDelay.duration = grid._entranceDelay(index)
            entranceAnimation.start()
        }
        if (grid._pendingFocus === index) {
            grid._pendingFocus = -1
            forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
