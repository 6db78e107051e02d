import QtQuick
import Kolmira

// An image that always shows something: a plain placeholder while the address is missing
// or loading, and the poster placeholder when the download failed.
Item {
    id: root
    property url source
    property int fillMode: Image.PreserveAspectFit
    property color placeholderColor: "#2b2d3a"
    property alias status: image.status

    Rectangle {
        anchors.fill: parent
        color: root.placeholderColor
        visible: image.status !== Image.Ready
    }
    Image {
        anchors.fill: parent
        visible: image.status === Image.Error || root.source.toString() === ""
        source: visible ? Theme.asset("logos/noPoster.png") : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    Image {
        id: image
        anchors.fill: parent
        source: root.source
        fillMode: root.fillMode
        sourceSize.width: root.width > 0 ? Math.ceil(root.width * Screen.devicePixelRatio) : undefined
        asynchronous: true
        smooth: true
        mipmap: true
    }
}
