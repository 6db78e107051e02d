import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// Asks whether to go on from where the same video was left; playback runs on behind it.
// Only its answers close it: a click beside it does not, and Back answers "Start Over".
AppDialog {
    id: root
    objectName: "resumeDialog"
    signal resumeChosen()
    signal startOverChosen()
    firstFocus: resumeButton

    Navigation.onBack: root.startOverChosen()

    contentItem: ColumnLayout {
        spacing: 16
        Text {
            text: "Resume Playback"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
        }
        Text {
            Layout.maximumWidth: 480
            text: "Would you like to resume from where you left off?"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 18
        }
        Row {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            DialogTextButton {
                objectName: "startOverButton"
                text: "Start Over"
                onClicked: root.startOverChosen()
            }
            DialogTextButton {
                id: resumeButton
                objectName: "resumeButton"
                text: "Resume"
                onClicked: root.resumeChosen()
            }
        }
    }
}
