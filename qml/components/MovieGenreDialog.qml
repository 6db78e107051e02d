import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The genre filter: one row per genre, the selected one tinted blue. No row is focused
// when it opens; the first arrow enters the list. Choosing a row closes the dialog.
AppDialog {
    id: root
    objectName: "genreDialog"
    property var genres: []
    property string selectedId
    signal chosen(string id)

    backgroundColour: "#121212"
    closePolicy: Popup.CloseOnEscape

    contentItem: ColumnLayout {
        spacing: 14
        Text {
            text: "Select Genre"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
        // Every row is built (a handful of genres), so that the arrows reach rows out of view.
        Flickable {
            objectName: "genreList"
            Layout.preferredWidth: Math.max(360, (Overlay.overlay ? Overlay.overlay.width : 800) * 0.35)
            Layout.preferredHeight: Math.min(contentHeight, (Overlay.overlay ? Overlay.overlay.height : 600) * 0.65)
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: rows
                width: parent.width
                Repeater {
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
            readonly property bool selected: modelData.id === root.selectedId
            objectName: "genre" + index
            width: rows.width
            height: 52
            onClicked: {
                root.close()
                root.chosen(modelData.id)
            }
            background: Rectangle {
                radius: 8
                color: row.activeFocus ? Qt.rgba(0.3, 0.69, 0.31, 0.3)
                     : row.selected ? Qt.rgba(0.13, 0.59, 0.95, 0.3) : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            }
            contentItem: Text {
                leftPadding: 12
                text: row.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: row.activeFocus || row.selected ? Theme.yellowAccent : "white"
                font.pixelSize: 18
                font.weight: row.activeFocus || row.selected ? Font.Bold : Font.Normal
            }
        }
    }
}
