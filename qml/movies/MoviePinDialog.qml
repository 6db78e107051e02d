import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// Asks for the 4-digit PIN in front of the adult catalogue. It closes at the fourth
// character, matching or not; the screen says what follows. Clicks beside it do not close it.
AppDialog {
    id: root
    objectName: "pinDialog"
    // Each edit's text; the screen answers whether it is complete and right.
    signal edited(string text)

    firstFocus: pinField
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: pinField.clear()

    contentItem: ColumnLayout {
        spacing: 18
        Text {
            text: "Enter 18+ PIN"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
        TextField {
            id: pinField
            objectName: "pinField"
            Layout.preferredWidth: 320
            echoMode: TextInput.Password
            passwordCharacter: "•"
            maximumLength: 4
            inputMethodHints: Qt.ImhDigitsOnly
            placeholderText: "Enter 4-digit 18+ PIN"
            placeholderTextColor: "#9e9e9e"
            color: "white"
            font.pixelSize: 20
            background: Rectangle {
                radius: 10
                color: Qt.rgba(1, 1, 1, 0.08)
                border.width: 2
                border.color: pinField.activeFocus ? Theme.amber : Qt.rgba(1, 1, 1, 0.3)
                Behavior on border.color { ColorAnimation { duration: Theme.focusMs } }
            }
            onTextEdited: root.edited(text)
        }
        DialogTextButton {
            objectName: "pinCancel"
            Layout.alignment: Qt.AlignRight
            text: "Cancel"
            onClicked: root.close()
        }
    }
}
