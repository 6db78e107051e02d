import QtQuick
import QtQuick.Controls
import Kolmira

// The genre choice of the series catalogue: "Select Genre" (all series) and the service's
// genres. Choosing a row reports its id; Back or a click beside the dialog dismisses it.
AppDialog {
    id: root
    objectName: "genreDialog"
    // Each as {"id": text, "name"}.
    property var genres: []
    property string selectedId
    signal chosen(string genreId)

    backgroundColour: Qt.rgba(0, 0, 0, 0.87)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 40 : 420)
    height: Math.min(520, Overlay.overlay ? Overlay.overlay.height - 40 : 520)

    // The chosen genre's row takes the focus, else the first row.
    onOpened: {
        const row = Math.max(0, selectedRow())
        list.positionViewAtIndex(row, ListView.Contain)
        list.forceLayout()
        const item = list.itemAtIndex(row)
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
    }
    function selectedRow() {
        for (let i = 0; i < genres.length; ++i)
            if (genres[i].id === selectedId)
                return i
        return -1
    }

    contentItem: Column {
        spacing: 12
        Text {
            text: "Select Genre"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        ListView {
            id: list
            objectName: "genreList"
            width: parent.width
            height: root.availableHeight - 46
            clip: true
            spacing: 4
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: root.genres
            delegate: AbstractButton {
                id: row
                required property int index
                required property var modelData
                objectName: "genre" + index
                width: ListView.view.width
                height: 44
                readonly property bool selected: modelData.id === root.selectedId
                readonly property bool marked: activeFocus || selected
                onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                background: Rectangle {
                    radius: 6
                    color: row.activeFocus ? Qt.rgba(0.3, 0.69, 0.31, 0.3)
                         : row.selected ? Qt.rgba(0.13, 0.59, 0.95, 0.7) : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.focusMs } }
                }
                contentItem: Text {
                    leftPadding: 12
                    verticalAlignment: Text.AlignVCenter
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: row.marked ? Theme.yellowAccent : "white"
                    font.pixelSize: 17
                    font.weight: row.marked ? Font.Bold : Font.Normal
                }
                onClicked: {
                    root.close()
                    root.chosen(modelData.id)
                }
            }
        }
    }
}
