import QtQuick
import Kolmira

// The short notification at the bottom of the window.
Item {
    id: root
    property int displayMs: 2000
    function show(text, alert) {
        label.text = text
        box.alert = alert === true
        hideTimer.restart()
        box.opacity = 1
    }
    anchors.fill: parent
    z: 1000

    Rectangle {
        id: box
        objectName: "toast"
        property alias text: label.text
        property bool alert: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 64
        width: Math.min(label.implicitWidth + 48, parent.width - 64)
        height: label.implicitHeight + 24
        radius: height / 2
        color: alert ? Qt.rgba(0.83, 0.18, 0.18, 0.95) : Qt.rgba(0.12, 0.12, 0.12, 0.92)
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 112)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
        }
    }
    Timer {
        id: hideTimer
        interval: root.displayMs
        onTriggered: box.opacity = 0
    }
}
