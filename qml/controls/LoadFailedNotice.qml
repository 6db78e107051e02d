import QtQuick
import QtQuick.Controls
import Kolmira

// In place of a list that could not be loaded: what happened (unless the screen says it
// itself) and a way on, "Retry" and "Back". When it shows while nothing of its screen has the focus, "Retry" takes it, so
// that Enter tries again.
Column {
    id: root
    objectName: "loadFailedNotice"
    property Item screen
    property string text
    signal retry()
    signal back()

    spacing: 20
    // Qt 6.4's linter takes Qt.callLater for a property, not a method.
    onVisibleChanged: if (visible) Qt.callLater(takeFocus) // qmllint disable type
    function takeFocus() {
        const focused = root.Window.activeFocusItem
        if (visible && (!focused || focused === screen || !focused.visible))
            retryButton.forceActiveFocus(Qt.OtherFocusReason)
    }

    Text {
        objectName: "loadFailedText"
        visible: root.text !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.parent ? root.parent.width - 48 : implicitWidth)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.pixelSize: 24
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16
        DialogTextButton {
            id: retryButton
            objectName: "retryButton"
            text: "Retry"
            onClicked: root.retry()
        }
        DialogTextButton {
            objectName: "loadFailedBackButton"
            text: "Back"
            onClicked: root.back()
        }
    }
}
