import QtQuick
import Kolmira

// "Label: value" on one line: the label in bold red accent, the value in white, cut with
// an ellipsis.
Row {
    id: root
    property string label
    property string value
    property real textSize: 18
    bottomPadding: 4
    spacing: 0

    Text {
        id: labelText
        text: root.label + ": "
        textFormat: Text.PlainText
        color: Theme.redAccent
        font.pixelSize: root.textSize
        font.weight: Font.Bold
    }
    Text {
        objectName: "value"
        width: Math.max(0, root.width - labelText.width)
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: "white"
        font.pixelSize: root.textSize
    }
}
