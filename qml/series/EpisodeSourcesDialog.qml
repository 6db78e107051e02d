import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The sources of one episode, given by the series details' view-model. One row is drawn as
// selected: the first at opening, then the one last chosen. Choosing a row plays it and
// leaves the dialog open: it waits under the player and is there again afterwards. "Close",
// Back or a click beside it closes it.
// Its heading and rows are built by the base dialog's Loader and list: ComponentBehavior Bound
// would forbid that on Qt 6.4, so the lines that reach this dialog by its id say so to the linter.
SourcesDialog {
    id: root
    objectName: "episodeSourcesDialog"
    property SerieInfoScreenModel screenModel

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    loading: false
    backgroundColour: "#303030"
    listWidth: (Overlay.overlay ? Overlay.overlay.width : 1280) * 0.2
    listHeight: (Overlay.overlay ? Overlay.overlay.height : 720) * 0.5
    model: screenModel ? screenModel.sources : []
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: root.backgroundColour
        }
        // The box that holds the rows, with its soft shadow.
        Item {
            x: root.leftPadding + root.list.x
            y: root.topPadding + root.list.y
            width: root.list.width
            height: root.list.height
            SoftGlow {
                anchors.fill: parent
                colour: "black"
                cornerRadius: 16
                spread: 5
                strength: 0.54
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: "#3a3a3a"
            }
        }
    }

    heading: Component {
        Text {
            text: "Select Source"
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
        readonly property bool selected: root.screenModel.selectedSource === index // qmllint disable unqualified
        objectName: "source" + index
        width: ListView.view.width
        height: 64
        onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index
        onClicked: root.screenModel.chooseSource(index) // qmllint disable unqualified

        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.margins: 4
                radius: 12
                color: row.hovered ? Qt.rgba(1, 0.251, 0.506, 0.2) : Qt.rgba(0.62, 0.62, 0.62, 0.3)
                border.width: row.selected ? 2 : 0
                border.color: Theme.pinkAccent
                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            }
            // Rows of a clipped list do not grow: the list's edge would cut them.
            FocusFrame {
                control: row
                grows: false
                inset: 2
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: 12
                width: parent.width - 24
                height: 1
                color: Qt.rgba(1, 1, 1, 0.12)
                visible: row.index < row.ListView.view.count - 1
            }
        }
        contentItem: RowLayout {
            spacing: 10
            Column {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 2
                Text {
                    width: parent.width
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "#f44336"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: row.modelData.quality
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font.pixelSize: 15 // as the title the row is given
                }
            }
            Icon {
                objectName: row.modelData.premium ? "lockIcon" : "playIcon"
                Layout.rightMargin: 12
                name: row.modelData.premium ? "lock" : "play"
                colour: "white"
                size: 20
            }
        }
    }
}
