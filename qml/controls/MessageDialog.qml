import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// A short message with one "OK" button that closes it.
AppDialog {
    id: root
    property string title
    property string text
    firstFocus: okButton

    contentItem: ColumnLayout {
        spacing: 16
        Text {
            objectName: "messageTitle"
            text: root.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
        Text {
            objectName: "messageText"
            Layout.maximumWidth: 560
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 22
            lineHeight: 1.2
        }
        DialogTextButton {
            id: okButton
            objectName: "okButton"
            Layout.alignment: Qt.AlignRight
            text: "OK"
            onClicked: root.close()
        }
    }
}
