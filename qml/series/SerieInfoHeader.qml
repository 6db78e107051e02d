import QtQuick
import QtQuick.Controls
import Kolmira

// The head of a series' details: the back button, the round poster, and beside it the
// title over a card of the facts and the actions. Sizes come from the screen.
Item {
    id: root
    required property SerieInfoScreenModel serie
    property bool large: true
    property real posterRadius: 100
    property real titleSize: 38
    property real textSize: 18
    signal backChosen()
    signal descriptionRequested()
    height: large ? 360 : 240

    // First in the tree: the first arrow key lands here.
    AbstractButton {
        id: backButton
        objectName: "backButton"
        x: 16
        y: 16
        z: 1
        width: 44
        height: 44
        background: Rectangle {
            radius: width / 2
            color: backButton.activeFocus ? Theme.deepPurpleAccent : Qt.rgba(0, 0, 0, 0.54)
            Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            FocusFrame {
                control: backButton
                inset: -3
                radius: width / 2
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "back"
                size: 24
            }
        }
        onClicked: root.backChosen()
    }

    Item {
        id: posterDisc
        objectName: "posterDisc"
        x: 32
        y: 18
        width: root.posterRadius * 2
        height: width
        SoftGlow {
            anchors.fill: parent
            colour: "black"
            spread: 12
            strength: 0.5
        }
        CircularPicture {
            anchors.fill: parent
            source: root.serie.poster
        }
    }

    Column {
        x: posterDisc.x + posterDisc.width + 24
        y: 18
        width: root.width - x - 16
        spacing: 8
        Text {
            objectName: "title"
            width: parent.width
            text: root.serie.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: "white"
            font.family: "Montserrat"
            font.pixelSize: root.titleSize
            font.weight: Font.Black
            font.letterSpacing: 1.2
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.5)
        }
        Rectangle {
            width: parent.width
            height: card.height + 32
            radius: 24
            color: Qt.rgba(1, 1, 1, 0.08)
            Column {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 0
                SerieInfoFacts {
                    width: parent.width
                    serie: root.serie
                    textSize: root.textSize
                }
                Item { width: 1; height: 6 }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.18)
                }
                Item { width: 1; height: 10 }
                SerieInfoActions {
                    width: parent.width
                    serie: root.serie
                    textSize: root.textSize
                    onDescriptionRequested: root.descriptionRequested()
                }
            }
        }
    }
}
