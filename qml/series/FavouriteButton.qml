import QtQuick
import QtQuick.Controls
import Kolmira

// The Favourites button at the end of the series catalogue's genre box: it opens the list
// of the account's favourite series (no advertisement on this path).
AbstractButton {
    id: root
    objectName: "favouriteButton"
    readonly property bool focused: activeFocus
    implicitHeight: 38
    implicitWidth: row.implicitWidth + 24
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        radius: 10
        color: root.focused ? "#ff4081" : "white"
        border.width: root.focused ? 3 : 1
        border.color: root.focused ? Theme.yellowAccent : "#ff4081"
        Behavior on color { ColorAnimation { duration: Theme.focusMs } }
        // Raised: a deeper shadow while focused.
        SoftGlow {
            z: -1
            anchors.fill: parent
            anchors.topMargin: root.focused ? 8 : 2
            anchors.bottomMargin: root.focused ? -8 : -2
            cornerRadius: 10
            spread: root.focused ? 8 : 2
            colour: "black"
            strength: 0.5
        }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "heart"
                size: 18
                colour: root.focused ? "white" : "#ff4081"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Favourites"
                textFormat: Text.PlainText
                color: root.focused ? "white" : "#ff4081"
                font.pixelSize: 22
                font.weight: Font.Bold
            }
        }
    }
    onClicked: App.openSerieFavourite()
}
