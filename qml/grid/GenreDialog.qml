pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The genre filter of a catalogue: "Select Genre" over one row per genre, the selected one
// tinted blue. Choosing a row closes the dialog and reports its id. Either no row is focused
// when it opens (the first arrow enters the list) or the selected row, else the first.
AppDialog {
    id: root
    objectName: "genreDialog"
    // Each as {"id": text, "name"}.
    property var genres: []
    property string selectedId
    property bool focusSelectedOnOpen: false
    property int titleSize: 24
    property int titleSpacing: 14
    property int rowHeight: 56
    property int rowSpacing: 0
    property int rowRadius: 8
    property int rowTextSize: 22
    property color selectedColour: Qt.rgba(0.13, 0.59, 0.95, 0.3)
    signal chosen(string genreId)

    backgroundColour: "#121212"
    closePolicy: Popup.CloseOnEscape

    onOpened: {
        if (!focusSelectedOnOpen)
            return
        rows.forceLayout()
        const row = rowItems.itemAt(Math.max(0, selectedRow()))
        if (!row)
            return
        showRow(row)
        row.forceActiveFocus(Qt.TabFocusReason)
    }
    function selectedRow() {
        for (let i = 0; i < genres.length; ++i)
            if (genres[i].id === selectedId)
                return i
        return -1
    }
    // Scrolls the list as little as needed for `row` to be fully shown.
    function showRow(row) {
        if (row.y < list.contentY)
            list.contentY = row.y
        else if (row.y + row.height > list.contentY + list.height)
            list.contentY = row.y + row.height - list.height
    }

    contentItem: ColumnLayout {
        spacing: root.titleSpacing
        Text {
            text: "Select Genre"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: root.titleSize
            font.weight: Font.Bold
        }
        // Every row is built (a handful of genres), so that the arrows reach rows out of view.
        Flickable {
            id: list
            objectName: "genreList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: Math.max(360, (Overlay.overlay ? Overlay.overlay.width : 800) * 0.35)
            Layout.preferredHeight: Math.min(contentHeight, (Overlay.overlay ? Overlay.overlay.height : 600) * 0.65)
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rows
                width: parent.width
                spacing: root.rowSpacing
                Repeater {
                    id: rowItems
                    model: root.genres
                    delegate: genreRow
                }
            }
        }
    }

    Component {
        id: genreRow
        AbstractButton {
            id: row
            required property int index
            required property var modelData
            readonly property bool marked: activeFocus || modelData.id === root.selectedId
            objectName: "genre" + index
            width: rows.width
            height: root.rowHeight
            onClicked: {
                root.close()
                root.chosen(modelData.id)
            }
            background: Rectangle {
                radius: root.rowRadius
                color: row.activeFocus ? Qt.rgba(0.3, 0.69, 0.31, 0.3)
                     : row.modelData.id === root.selectedId ? root.selectedColour : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
                // The chosen genre is tinted only; the focused row also has the frame. Rows
                // of the clipped list do not grow.
                FocusFrame {
                    control: row
                    grows: false
                    inset: 2
                    radius: root.rowRadius
                }
            }
            contentItem: Text {
                leftPadding: 12
                text: row.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: row.marked ? Theme.yellowAccent : "white"
                font.pixelSize: root.rowTextSize
                font.weight: row.marked ? Font.Bold : Font.Normal
            }
        }
    }
}
