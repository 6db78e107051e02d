import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Kolmira

// Why the program cannot start, for a person who sees no console (a desktop menu or Windows
// starts it without one). Close, Enter, Space or Back closes it, and the program ends.
Window {
    id: root
    objectName: "StartupErrorWindow"
    required property string message
    title: "Kolmira cannot start"
    width: 760
    height: Math.max(240, content.implicitHeight + 2 * content.anchors.margins)
    minimumWidth: 480
    color: Theme.blueGreyDark
    visible: true

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text {
            text: root.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            objectName: "startupErrorText"
            Layout.fillWidth: true
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: "white"
            font.pixelSize: 22
            lineHeight: 1.2
        }
        Item {
            Layout.fillHeight: true
        }
        DialogTextButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight
            text: "Close"
            focus: true
            onClicked: root.close()
        }
    }
}
