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

    // Categories on the left, channels on the right: tiles 2.2 times as wide as high, 16 px
    // apart.
    CategoryBrowser {
        id: categoryBrowser
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.topMargin: 0

        categories: channelModel.categories
        categoryLoading: channelModel.categoryLoading
        highlightedCategory: channelModel.highlightedCategory
        onCategoryFocused: index => channelModel.updateFocusedIndex(index)
        onCategoryChosen: index => {
            channelModel.chooseCategory(index)
            categoryBrowser.grid.positionViewAtBeginning()
        }

        cards: channelModel.channels
        cardLoading: channelModel.gridLoading
        focusedCard: channelModel.focusedTile
        onCardFocused: index => channelModel.updateGridFocusedIndex(index)
        cardAspect: 2.2
        gridName: "channelGrid"
        gridPlaceholdersName: "gridPlaceholders"
        cardDelegate: BrowserCell {
            id: cell
            browser: categoryBrowser
            ChannelTile {
                objectName: "channel" + cell.index
                anchors.fill: parent
                anchors.margins: cell.inset
                text: cell.modelData.name
                logo: cell.modelData.logo
                premium: cell.modelData.premium
                current: categoryBrowser.focusedCard === cell.index
                onClicked: {
                    channelModel.updateGridFocusedIndex(cell.index)
                    forceActiveFocus(Qt.OtherFocusReason)
                    root.showChannelSourcesDialog(cell.modelData.id, cell.modelData.name, cell.index)
                }
            }
        }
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
        categoryBrowser.focusCard(index)
        channelModel.updateGridFocusedIndex(index)
    }
}
