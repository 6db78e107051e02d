import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The look of the announcement and the update offer: a title in size 30, the service's
// text in a scrolling box of `boxSize`, and text buttons (the dialog's children).
AppDialog {
    id: root
    property string title
    property color titleColour: Theme.redAccent
    property string text
    property size boxSize: Qt.size(400, 300)
    default property alias actions: actionRow.data

    contentItem: ColumnLayout {
        spacing: 16
        Text {
            objectName: "noticeTitle"
            Layout.maximumWidth: root.boxSize.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.titleColour
            font.pixelSize: 30
            font.weight: Font.Bold
        }
        ScrollingText {
            objectName: "noticeText"
            Layout.preferredWidth: root.boxSize.width
            Layout.preferredHeight: root.boxSize.height
            text: root.text
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignRight
            spacing: 12
        }
    }
}
