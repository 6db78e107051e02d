import QtQuick
import Kolmira

// The backdrop picture, covering the area, darkened by black at `dim` opacity.
Item {
    property real dim: 0.5
    readonly property alias status: picture.status
    Picture {
        id: picture
        anchors.fill: parent
        source: Theme.asset("bg2.jpg")
        fillMode: Image.PreserveAspectCrop
        placeholderColor: "#0b1030"
    }
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: parent.dim
    }
}
