import QtQuick
import Kolmira

// A small fact about a title (year, genre, country): an icon and the text in an accent
// colour on a faint tint of it, with rounded ends.
Rectangle {
    id: root
    property string iconName
    property color accent
    property alias text: label.text
    implicitWidth: row.implicitWidth + 24
    implicitHeight: 36
    radius: height / 2
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.18)
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.45)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            colour: root.accent
            size: 20
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: root.accent
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
    }
}
