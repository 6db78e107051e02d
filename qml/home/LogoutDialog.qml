import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// "Important / Log Out ?": Cancel closes it (as does a click outside), Log Out asks the
// screen to log out and stays open until that has succeeded.
AppDialog {
    id: root
    signal logOutChosen()
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    backgroundColour: "#fafafa"
    firstFocus: cancelButton

    contentItem: ColumnLayout {
        spacing: 18
        Text {
            text: "Important"
            textFormat: Text.PlainText
            color: "red"
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            objectName: "logoutText"
            text: "Log Out ? ထွက်မှာသေချာပါသလား ?"
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 13
        }
        Row {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            GradientButton {
                id: cancelButton
                objectName: "cancelButton"
                text: "Cancel"
                textColour: "black"
                onClicked: root.close()
            }
            GradientButton {
                objectName: "logOutButton"
                text: "Log Out"
                onClicked: root.logOutChosen()
            }
        }
    }
}
