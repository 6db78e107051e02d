import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The sources of one movie, already loaded by the screen. Choosing one hands it to the
// content gate; the dialog stays under the player and is there again afterwards.
// Its heading and rows are built by the base dialog's Loader and list: ComponentBehavior Bound
// would forbid that on Qt 6.4, so the lines that reach this dialog by its id say so to the linter.
SourcesDialog {
    id: root
    objectName: "movieSourcesDialog"
    property var sources: []
    signal chosen(int index)

    closePolicy: Popup.CloseOnEscape
    backgroundColour: "#2e2e33"
    loading: false
    message: sources.length === 0 ? "No sources found." : ""
    listWidth: Math.max(420, (Overlay.overlay ? Overlay.overlay.width : 800) * 0.4)
    listHeight: Math.min(rowHeight * sources.length, (Overlay.overlay ? Overlay.overlay.height : 600) * 0.55)
    model: sources
    readonly property int rowHeight: 80

    heading: Component {
        Text {
            text: "Available Sources"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }

    delegate: AbstractButton {
        id: row
        required property int index
        required property var modelData
        objectName: "source" + index
        width: ListView.view.width
        height: root.rowHeight // qmllint disable unqualified
        onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
        onClicked: root.chosen(index) // qmllint disable unqualified

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: 3
                radius: 8
                color: row.activeFocus ? Qt.rgba(0.9, 0.22, 0.21, 0.55) : row.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            }
            // Rows of a clipped list do not grow: the list's edge would cut them.
            FocusFrame {
                control: row
                grows: false
                inset: 3
                radius: 8
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.2)
                visible: row.index < row.ListView.view.count - 1
            }
        }
        contentItem: RowLayout {
            spacing: 12
            Item { Layout.preferredWidth: 4 }
            Column {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    width: parent.width
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: row.modelData.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 22
                }
            }
            Icon {
                objectName: row.modelData.premium ? "lock" : "tick"
                name: row.modelData.premium ? "lock" : "check"
                colour: row.modelData.premium ? "#e53935" : "#43a047"
                size: 26
            }
            Item { Layout.preferredWidth: 4 }
        }
    }
}
