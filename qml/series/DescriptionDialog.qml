import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// A series' description with "Close"; Back or a click beside it closes it too.
AppDialog {
    id: root
    objectName: "descriptionDialog"
    property string text
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    firstFocus: closeButton
    background: Rectangle {
        radius: 16
        color: "#303030"
    }

    contentItem: ColumnLayout {
        spacing: 16
        Text {
            text: "Description"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            objectName: "descriptionText"
            Layout.preferredWidth: Math.min(640, (Overlay.overlay ? Overlay.overlay.width : 800) * 0.7)
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 22
            lineHeight: 1.2
        }
        DialogTextButton {
            id: closeButton
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight
            text: "Close"
            textColour: Theme.deepPurpleAccent
            onClicked: root.close()
        }
    }
}
