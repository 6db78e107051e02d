import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The sources of one match on a very dark ground. Only "Close" or Back closes it, not a
// click beside it. Choosing a source closes the dialog first; `missingAddress` tells the
// screen when the chosen source had no address to open.
// The linter of Qt 6.4 knows no 64-bit integer type: it cannot type the id aliases.
// Its heading and rows are built by the base dialog's Loader and list: ComponentBehavior Bound
// would forbid that on Qt 6.4, so the lines that reach this dialog by its id say so to the linter.
SourcesDialog { // qmllint disable alias
    id: root
    objectName: "matchSourcesDialog"
    property alias matchId: sourcesModel.matchId
    readonly property alias sourcesModel: sourcesModel
    readonly property bool empty: sourcesModel.sources.length === 0
    signal missingAddress()

    closePolicy: Popup.CloseOnEscape
    backgroundColour: "#161616"
    loading: sourcesModel.loading
    framedWhileLoading: false
    spinnerBox: 80
    spinnerColour: Theme.accentBlue
    message: empty ? "No sources found for this match." : ""
    listWidth: (Overlay.overlay ? Overlay.overlay.width : 800) / 2
    listHeight: (Overlay.overlay ? Overlay.overlay.height : 600) * 0.7
    model: sourcesModel.sources
    background: Rectangle {
        radius: root.empty ? 8 : 18
        color: root.backgroundColour
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }

    LiveSourcesModel {
        id: sourcesModel
    }
    onOpened: if (sourcesModel.loading) sourcesModel.load()

    heading: root.empty ? noSources : selectSource
    Component {
        id: noSources
        Text {
            text: "No Sources"
            textFormat: Text.PlainText
            color: Theme.amber
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }
    Component {
        id: selectSource
        Row {
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "live-tv"
                colour: Theme.accentBlue
                size: 28
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Select Source"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 22
                font.weight: Font.Bold
            }
        }
    }

    delegate: AbstractButton {
        id: row
        required property int index
        required property var modelData
        objectName: "source" + index
        width: ListView.view.width
        height: 76
        onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
        onClicked: {
            root.close() // qmllint disable unqualified
            if (!root.sourcesModel.choose(index))
                root.missingAddress()
        }

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 3
                anchors.bottomMargin: 3
                radius: 10
                color: row.activeFocus ? Qt.rgba(1, 0.6, 0, 0.5) : row.hovered ? Qt.rgba(0.13, 0.59, 0.95, 0.12) : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            }
            // Rows of a clipped list do not grow: the list's edge would cut them.
            FocusFrame {
                control: row
                grows: false
                inset: 3
                radius: 10
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(1, 1, 1, 0.1)
                visible: row.index < row.ListView.view.count - 1
            }
        }
        contentItem: RowLayout {
            spacing: 14
            Item { Layout.preferredWidth: 2 }
            Icon {
                name: row.modelData.premium ? "diamond" : "check"
                colour: row.modelData.premium ? Theme.orangeRed : Theme.accentBlue
                size: 20
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: row.modelData.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 22
                }
            }
        }
    }
}
