import QtQuick
import QtQuick.Controls
import Kolmira

// A section that is not built yet: its title and a way back.
FocusScope {
    id: root
    property string title

    Background {
        anchors.fill: parent
    }
    TitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: root.title
        backButton.focus: true
        onBackChosen: root.StackView.view.pop()
    }
    Text {
        anchors.centerIn: parent
        text: "Coming soon"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 22
    }
}
