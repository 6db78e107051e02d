import QtQuick
import Kolmira

// The application's logo in a translucent white circle, always shown over the video.
Rectangle {
    width: 80
    height: 80
    radius: 40
    color: Qt.rgba(1, 1, 1, 0.3)
    Image {
        anchors.fill: parent
        anchors.margins: 8
        source: Theme.asset("logos/logo.png")
        sourceSize.width: 128
        sourceSize.height: 128
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
