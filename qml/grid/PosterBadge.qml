import QtQuick
import Kolmira

// A small rounded label on a poster: optional icon and bold white text.
Rectangle {
    id: root
    property string text
    property string icon
    property color colour
    property int textSize: 11
    property int iconSize: 12
    color: colour
    radius: 7
    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            name: root.icon
            size: root.iconSize
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: root.textSize
            font.weight: Font.Bold
        }
    }
}
