pragma ComponentBehavior: Bound
import QtQuick
import Kolmira

// The body of the channel and football screens: a column of categories taking one part of
// the width, a 20 px gap, and a two-column grid of the chosen category's cards taking three
// parts; placeholders under a light sweep while either loads. Lists that have just appeared
// enter one element after the other; elements built later (scrolled into view) simply show.
// The screen names the parts (for its tests), maps its view-model onto the properties below
// and gives the grid its delegate: a BrowserCell holding the card.
Item {
    id: root

    // The column. Each category as {"id", "name"}.
    property var categories: []
    property bool categoryLoading: true
    property int highlightedCategory: -1
    property string categoryName: "category" // a row is categoryName + its index
    property int categoryPlaceholders: 20
    property real categoryPlaceholderHeight: 40
    signal categoryFocused(int index)
    signal categoryChosen(int index)

    // The grid: cards cardAspect times as wide as high, cardSpacing apart.
    property var cards: []
    property bool cardLoading: true
    property bool gridShown: !cardLoading
    property int focusedCard: -1
    property real cardSpacing: 16
    property real cardAspect: 2
    property string gridName
    property string gridPlaceholdersName
    property int cardPlaceholders: 8
    property real cardPlaceholderHeight: cardHeight
    property alias cardDelegate: grid.delegate
    readonly property alias grid: grid
    readonly property real cardWidth: gridArea.width / 2 - cardSpacing
    readonly property real cardHeight: cardWidth / cardAspect
    // A card took the focus (its index) or the focused card lost it (-1).
    signal cardFocused(int index)
    // What the screen adds over the grid (a notice in place of an empty grid).
    default property alias gridAreaData: gridArea.data

    // The card at index in view and focused.
    function focusCard(index) {
        grid.positionViewAtIndex(index, GridView.Contain)
        const cell = grid.itemAtIndex(index)
        if (cell)
            cell.children[0].forceActiveFocus(Qt.OtherFocusReason)
    }

    readonly property real part: (width - 20) / 4

    SkeletonSweep {
        id: categorySweep
        objectName: root.categoryName + "Placeholders"
        width: root.part
        height: parent.height
        clip: true
        visible: root.categoryLoading
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.categoryPlaceholders
                SkeletonBox {
                    sweep: categorySweep
                    width: parent.width
                    height: root.categoryPlaceholderHeight
                    radius: 12
                }
            }
        }
    }
    ListView {
        id: categoryList
        objectName: root.categoryName + "List"
        width: root.part
        height: parent.height
        visible: !root.categoryLoading
        clip: true
        spacing: 8
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        model: root.categories
        delegate: CategoryRow {
            id: row
            required property int index
            required property var modelData
            objectName: root.categoryName + row.index
            width: categoryList.width
            text: row.modelData.name
            chosen: root.highlightedCategory === row.index
            onActiveFocusChanged: if (activeFocus) root.categoryFocused(row.index)
            onClicked: root.categoryChosen(row.index)
            StaggeredEntry {
                id: rowEntry
                target: row
                index: row.index
                slide: true
            }
            Component.onCompleted: rowEntry.enter(entry.playing, row.index * (height + 8) - categoryList.contentY, categoryList.height)
        }
    }

    Item {
        id: gridArea
        x: root.part + 20
        width: root.part * 3
        height: parent.height

        SkeletonSweep {
            id: gridSweep
            objectName: root.gridPlaceholdersName
            anchors.fill: parent
            clip: true
            visible: root.cardLoading
            Grid {
                x: root.cardSpacing / 2
                y: root.cardSpacing / 2
                columns: 2
                spacing: root.cardSpacing
                Repeater {
                    model: root.cardPlaceholders
                    SkeletonBox {
                        sweep: gridSweep
                        width: root.cardWidth
                        height: root.cardPlaceholderHeight
                        radius: 15
                    }
                }
            }
        }
        GridView {
            id: grid
            objectName: root.gridName
            anchors.fill: parent
            visible: root.gridShown
            clip: true
            cellWidth: width / 2
            cellHeight: root.cardHeight + root.cardSpacing
            cacheBuffer: cellHeight * 2
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: root.cards
        }
    }

    QtObject {
        id: entry
        property bool playing: false
    }
    Timer {
        id: entryWindow
        interval: 1200
        onTriggered: entry.playing = false
    }
    // Each new list, even an equal one, enters anew.
    onCategoriesChanged: { entry.playing = true; entryWindow.restart() }
    onCardsChanged: { entry.playing = true; entryWindow.restart() }
    // For the cells: whether a list has just appeared.
    readonly property alias entering: entry.playing
}
