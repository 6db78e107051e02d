pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kolmira

// Live TV: categories on the left, the chosen category's channels in a two-column grid on
// the right. No key code of its own: arrows move the focus to the nearest control (back
// button, category rows, tiles), Enter/Space/click activate, Back leaves. Nothing is
// focused when the screen opens; the first arrow enters the category column.
FocusScope {
    id: root
    objectName: "ChannelScreen"

    ChannelScreenModel {
        id: channelModel
        objectName: "channelModel"
    }
    Component.onCompleted: channelModel.start()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Background {
        anchors.fill: parent
        dim: 0.25
    }

    Item {
        id: content
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.topMargin: 0
        readonly property real part: (width - 20) / 4

        // Categories: one part of the width.
        SkeletonSweep {
            id: categorySweep
            objectName: "categoryPlaceholders"
            width: content.part
            height: parent.height
            clip: true
            visible: channelModel.categoryLoading
            Column {
                width: parent.width
                spacing: 8
                Repeater {
                    model: 20
                    SkeletonBox {
                        sweep: categorySweep
                        width: parent.width
                        height: 40
                        radius: 12
                    }
                }
            }
        }
        ListView {
            id: categoryList
            objectName: "categoryList"
            width: content.part
            height: parent.height
            visible: !channelModel.categoryLoading
            clip: true
            spacing: 8
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: channelModel.categories
            delegate: CategoryRow {
                id: row
                required property int index
                required property var modelData
                objectName: "category" + index
                width: ListView.view.width
                text: modelData.name
                chosen: channelModel.highlightedCategory === index
                onActiveFocusChanged: if (activeFocus) channelModel.updateFocusedIndex(index)
                onClicked: {
                    channelModel.chooseCategory(index)
                    channelGrid.positionViewAtBeginning()
                }
                StaggeredEntry {
                    id: rowEntry
                    target: row
                    index: row.index
                    slide: true
                }
                Component.onCompleted: rowEntry.enter(entry.playing, index * (height + 8) - ListView.view.contentY, ListView.view.height)
            }
        }

        // Channels: three parts of the width, tiles 2.2 times as wide as high, 16 px apart.
        Item {
            id: gridArea
            x: content.part + 20
            width: content.part * 3
            height: parent.height
            readonly property real cell: width / 2
            readonly property real tileWidth: cell - 16
            readonly property real tileHeight: tileWidth / 2.2

            SkeletonSweep {
                id: gridSweep
                objectName: "gridPlaceholders"
                anchors.fill: parent
                clip: true
                visible: channelModel.gridLoading
                Grid {
                    x: 8
                    y: 8
                    columns: 2
                    spacing: 16
                    Repeater {
                        model: 8
                        SkeletonBox {
                            sweep: gridSweep
                            width: gridArea.tileWidth
                            height: gridArea.tileHeight
                            radius: 15
                        }
                    }
                }
            }
            GridView {
                id: channelGrid
                objectName: "channelGrid"
                anchors.fill: parent
                visible: !channelModel.gridLoading
                clip: true
                cellWidth: gridArea.cell
                cellHeight: gridArea.tileHeight + 16
                cacheBuffer: cellHeight * 2
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: channelModel.channels
                delegate: Item {
                    id: cell
                    required property int index
                    required property var modelData
                    width: channelGrid.cellWidth
                    height: channelGrid.cellHeight
                    ChannelTile {
                        id: tile
                        objectName: "channel" + cell.index
                        x: 8
                        y: 8
                        width: gridArea.tileWidth
                        height: gridArea.tileHeight
                        text: cell.modelData.name
                        logo: cell.modelData.logo
                        premium: cell.modelData.premium
                        current: channelModel.focusedTile === cell.index
                        onActiveFocusChanged: {
                            if (activeFocus)
                                channelModel.updateGridFocusedIndex(cell.index)
                            else if (channelModel.focusedTile === cell.index)
                                channelModel.updateGridFocusedIndex(-1)
                        }
                        onClicked: {
                            channelModel.updateGridFocusedIndex(cell.index)
                            forceActiveFocus(Qt.OtherFocusReason)
                            root.showChannelSourcesDialog(cell.modelData.id, cell.modelData.name, cell.index)
                        }
                        StaggeredEntry {
                            id: tileEntry
                            target: tile
                            index: cell.index
                        }
                        Component.onCompleted: tileEntry.enter(entry.playing, Math.floor(cell.index / 2) * channelGrid.cellHeight - channelGrid.contentY, channelGrid.height)
                    }
                }
            }
        }
    }

    // Lists that have just appeared enter one element after the other; elements built
    // later (scrolled into view) simply show.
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
        target: channelModel
        function onCategoriesChanged() { entry.playing = true; entryWindow.restart() }
        function onChannelsChanged() { entry.playing = true; entryWindow.restart() }
    }

    // Declared after the lists: the first arrow key enters the first category, not here.
    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: ""
        onBackChosen: root.StackView.view.pop()
    }

    Component {
        id: sourcesDialog
        ChannelSourcesDialog {
            screen: root
            onFinished: destroy()
        }
    }
    property ChannelSourcesDialog openDialog: null
    // A channel without an id (-1) has no sources to ask for: nothing opens. The live player
    // gets the grid's channels and the place of this one, to change channel in.
    function showChannelSourcesDialog(channelId, channelName, index) {
        if (!(channelId > 0))
            return
        openDialog = sourcesDialog.createObject(root, {
            channelId: channelId, channelName: channelName,
            channelList: { channels: channelModel.channels, index: index, screen: root }
        })
        openDialog.open()
    }
    // Leaving the live player after it changed channel: the sources of the channel it started
    // with do not come back (the dialog steps aside while the player covers the screen), and
    // the tile of the channel last watched has the focus.
    function returnToChannel(index) {
        if (openDialog) {
            openDialog.steppedAside = false
            if (openDialog.visible)
                openDialog.close()
            else
                openDialog.finished()
        }
        channelGrid.positionViewAtIndex(index, GridView.Contain)
        const cell = channelGrid.itemAtIndex(index)
        if (cell)
            cell.children[0].forceActiveFocus(Qt.OtherFocusReason)
        channelModel.updateGridFocusedIndex(index)
    }
}
