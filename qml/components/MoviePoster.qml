import QtQuick
import Kolmira

// A movie's poster, cropped to fill, with its corners rounded: a ring with the download's
// progress while it loads (spinning when the size is not announced), and a dark-grey panel
// with a film icon when there is no address or the download failed.
Item {
    id: root
    property url source
    property real radius: 12
    // Only the top corners are rounded: the poster sits on top of a card.
    property bool topCornersOnly: false
    readonly property bool failed: source.toString() === "" || picture.status === Image.Error

    RoundedBox {
        anchors.fill: parent
        radius: root.radius
        squareBottom: root.topCornersOnly
        color: "#2a2a2a"
        visible: picture.status !== Image.Ready
    }
    Picture {
        id: picture
        objectName: "poster"
        anchors.fill: parent
        source: root.source
        fillMode: Image.PreserveAspectCrop
        placeholderColor: "transparent"
        fallbackSource: ""
        image.visible: !outline.available
    }
    RoundedImage {
        id: outline
        anchors.fill: parent
        image: picture.image
        radius: root.radius
        squareBottom: root.topCornersOnly
        visible: available && picture.status === Image.Ready
    }
    RoundedBox {
        objectName: "posterFallback"
        anchors.fill: parent
        radius: root.radius
        squareBottom: root.topCornersOnly
        visible: root.failed
        color: "#424242"
        Icon {
            anchors.centerIn: parent
            name: "film"
            colour: "#9e9e9e"
            size: Math.min(48, parent.width * 0.4)
        }
    }
    ProgressCircle {
        objectName: "posterProgress"
        anchors.centerIn: parent
        width: Math.min(40, parent.width * 0.3)
        height: width
        thickness: 3
        visible: picture.status === Image.Loading
        fraction: picture.progress > 0 ? picture.progress : -1
    }
}
