import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The sources of one channel. Choosing one hands it to the content gate; the dialog stays
// under the player. A click beside the dialog, "Close" or Back closes it.
// The linter of Qt 6.4 knows no 64-bit integer type: it cannot type the id aliases.
// Its heading and rows are built by the base dialog's Loader and list: ComponentBehavior Bound
// would forbid that on Qt 6.4, so the lines that reach this dialog by its id say so to the linter.
SourcesDialog { // qmllint disable alias
    id: root
    objectName: "channelSourcesDialog"
    property alias channelId: sourcesModel.channelId
    property alias channelName: sourcesModel.channelName
    property alias channelList: sourcesModel.channelList
    readonly property alias sourcesModel: sourcesModel

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    loading: sourcesModel.loading
    message: sourcesModel.errorText !== "" ? sourcesModel.errorText
             : sourcesModel.sources.length === 0 ? "No sources found." : ""
    listWidth: 350
    listHeight: Math.max(100, Math.min(350, 72 * sourcesModel.sources.length))
    model: sourcesModel.sources

    ChannelSourcesModel {
        id: sourcesModel
    }
    onOpened: if (sourcesModel.loading) sourcesModel.load()

    heading: Component {
        Text {
            text: "Sources for " + root.channelName // qmllint disable unqualified
            textFormat: Text.PlainText
            elide: Text.ElideRight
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
        // Black on the orange of the focused row: dark grey there is below 4.5:1.
        readonly property color ink: activeFocus ? "black" : "#212121"
        width: ListView.view.width
        height: 72
        onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
        onClicked: root.sourcesModel.choose(index) // qmllint disable unqualified

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                radius: 8
                color: row.activeFocus ? Qt.rgba(1, 0.6, 0, 0.7) : row.hovered ? "#f0f0f0" : "white"
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            }
            // Rows of a clipped list do not grow: the list's edge would cut them.
            FocusFrame {
                control: row
                grows: false
                inset: 4
                radius: 8
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.25)
                visible: row.index < row.ListView.view.count - 1
            }
        }
        contentItem: RowLayout {
            spacing: 14
            Item { Layout.preferredWidth: 2 }
            Icon {
                name: row.modelData.premium ? "premium" : "play-circle"
                colour: row.modelData.premium ? Theme.amber : Theme.accentBlue
                size: 26
            }
            Text {
                Layout.fillWidth: true
                text: row.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.ink
                font.pixelSize: 22
            }
            Text {
                text: row.modelData.type
                textFormat: Text.PlainText
                color: row.ink
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Item { Layout.preferredWidth: 4 }
        }
    }
}
