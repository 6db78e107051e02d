import QtQuick
import Kolmira

// A card with a heading over a list that fills the rest of it; the list is the child.
Rectangle {
    id: root
    property string heading
    property real textSize: 18
    default property alias content: body.data

    radius: 16
    color: Qt.rgba(1, 1, 1, 0.07)

    Text {
        id: title
        x: 16
        y: 14
        text: root.heading
        textFormat: Text.PlainText
        color: Theme.deepPurpleAccent
        font.family: "Montserrat"
        font.pixelSize: root.textSize + 6
        font.weight: Font.Black
        font.letterSpacing: 2
    }
    Item {
        id: body
        x: 12
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: parent.width - 24
    }
}
