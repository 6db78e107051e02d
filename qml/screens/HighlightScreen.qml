pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kolmira

// Football highlights: one grid of finished matches on a black panel; a card opens its
// video through the content gate. Columns follow the window's width. No key code of its
// own: arrows move the focus to the nearest control, Enter/Space/click activate, Back
// leaves. Nothing is focused when the screen opens; the first arrow enters the grid.
FocusScope {
    id: root
    objectName: "HighlightScreen"
    readonly property int columns: highlightModel.columnCount(width)

    HighlightScreenModel {
        id: highlightModel
        objectName: "highlightModel"
    }
    Component.onCompleted: highlightModel.start()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Background {
        anchors.fill: parent
        dim: 0.25
    }

    Rectangle {
        id: panel
        objectName: "highlightPanel"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.topMargin: 4
        radius: 20
        color: "black"

        // The cards' ratio follows the window: (window width / columns) / 180.
        readonly property real cell: (width - 16) / root.columns
        readonly property real cardWidth: cell - 18
        readonly property real cardHeight: cardWidth / ((root.width / root.columns) / 180)

        SkeletonSweep {
            id: highlightSweep
            objectName: "highlightPlaceholders"
            anchors.fill: parent
            anchors.margins: 8
            clip: true
            visible: highlightModel.loading
            Grid {
                x: 9
                y: 9
                columns: root.columns
                spacing: 18
                Repeater {
                    model: root.columns * 3
                    SkeletonBox {
                        sweep: highlightSweep
                        width: panel.cardWidth
                        height: panel.cardHeight
                        radius: 18
                    }
                }
            }
        }
        GridView {
            id: highlightGrid
            objectName: "highlightGrid"
            anchors.fill: parent
            anchors.margins: 8
            visible: !highlightModel.loading
            clip: true
            cellWidth: panel.cell
            cellHeight: panel.cardHeight + 18
            cacheBuffer: cellHeight * 2
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: highlightModel.highlights
            // A focus scope: the view gives the focus to its current delegate, which passes it
            // on to its card instead of taking it from the card.
            delegate: FocusScope {
                id: cell
                required property int index
                required property var modelData
                width: highlightGrid.cellWidth
                height: highlightGrid.cellHeight
                HighlightCard {
                    id: card
                    objectName: "highlight" + cell.index
                    focus: true
                    x: 9
                    y: 9
                    width: panel.cardWidth
                    height: panel.cardHeight
                    highlight: cell.modelData
                    current: highlightModel.focusedCard === cell.index
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        // The view's current item is never released, so the focused card
                        // lives on while the grid shows other rows.
                        highlightGrid.currentIndex = cell.index
                        highlightModel.updateGridFocusedIndex(cell.index)
                    }
                    onClicked: {
                        forceActiveFocus(Qt.OtherFocusReason)
                        // Activation takes the grid back to its top; the card keeps the focus.
                        highlightGrid.positionViewAtBeginning()
                        highlightModel.activate(cell.index)
                    }
                    StaggeredEntry {
                        id: cardEntry
                        target: card
                        index: cell.index
                    }
                    Component.onCompleted: cardEntry.enter(entry.playing, Math.floor(cell.index / root.columns) * highlightGrid.cellHeight - highlightGrid.contentY, highlightGrid.height)
                }
            }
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
    Connections {
        target: highlightModel
        function onHighlightsChanged() { entry.playing = true; entryWindow.restart() }
    }

    // Declared after the grid: the first arrow key enters the first card, not here.
    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: 72
        TitleBar {
            id: titleBar
            anchors.fill: parent
            title: ""
            onBackChosen: root.StackView.view.pop()
        }
        Text {
            objectName: "title"
            x: 80
            anchors.verticalCenter: parent.verticalCenter
            text: "HIGHLIGHT"
            textFormat: Text.PlainText
            color: "white"
            font.family: "CustomFont"
            font.pixelSize: 30
            font.weight: Font.Bold
            font.letterSpacing: 4
        }
    }
}
