import QtQuick
import Kolmira

// One cell of a category browser's grid, the delegate's root: it holds one card (its only
// child item, which fills it less `inset` all round), tells the browser when that card
// takes or loses the focus, and lets it enter with its freshly shown list.
Item {
    id: cell
    required property int index
    required property var modelData
    required property CategoryBrowser browser
    readonly property Item card: children.length > 0 ? children[0] : null
    readonly property real inset: browser.cardSpacing / 2
    width: browser.grid.cellWidth
    height: browser.grid.cellHeight

    Connections {
        target: cell.card
        function onActiveFocusChanged() {
            if (cell.card.activeFocus)
                cell.browser.cardFocused(cell.index)
            else if (cell.browser.focusedCard === cell.index)
                cell.browser.cardFocused(-1)
        }
    }
    StaggeredEntry {
        id: cardEntry
        target: cell.card
        index: cell.index
    }
    Component.onCompleted: cardEntry.enter(browser.entering, Math.floor(index / 2) * browser.grid.cellHeight - browser.grid.contentY, browser.grid.height)
}
