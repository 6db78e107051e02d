import QtQuick
import QtQuick.Layouts
import Kolmira

// A movie's facts under its header: duration, release, rating and actors side by side,
// then the description, cut after two lines, in a panel taking the height left.
ColumnLayout {
    id: root
    required property MovieInfoScreenModel movie
    required property size screenSize
    spacing: 20

    RowLayout {
        Layout.fillWidth: true
        spacing: 24
        Repeater {
            model: [
                { label: "Duration", value: root.movie.duration },
                { label: "Release", value: root.movie.releaseDate },
                { label: "Rating", value: root.movie.rating },
                { label: "Actors", value: root.movie.actors }
            ]
            ColumnLayout {
                id: fact
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 4
                Text {
                    text: fact.modelData.label
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 18
                }
                Text {
                    objectName: fact.modelData.label.toLowerCase() + "Value"
                    Layout.fillWidth: true
                    text: fact.modelData.value
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.06)
        border.color: Qt.rgba(1, 1, 1, 0.1)
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 20
            spacing: 8
            Text {
                text: "Description"
                textFormat: Text.PlainText
                color: Theme.amber
                font.pixelSize: root.screenSize.width * 0.045
                font.weight: Font.Bold
            }
            Text {
                objectName: "description"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: root.movie.description
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.88)
                font.pixelSize: 25
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
