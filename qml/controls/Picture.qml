import QtQuick
import Kolmira

// An image that always shows something: a plain placeholder while the address is missing
// or loading, and the poster placeholder when the download failed.
Item {
    id: root
    property url source
    property int fillMode: Image.PreserveAspectFit
    property color placeholderColor: "#2b2d3a"
    // Shown for a missing address and a failed download; "" leaves the plain placeholder.
    property url fallbackSource: Theme.asset("logos/noPoster.png")
    property int fallbackFillMode: Image.PreserveAspectCrop
    property alias status: image.status
    // Received / expected bytes of the download; stays 0 while the size is not announced.
    readonly property alias progress: download.fraction
    // The downloaded picture itself, for an outline of its own (RoundedImage).
    readonly property alias image: image

    // The decode width follows the item's width, but only between downloads: changing the
    // size of a request in flight leaves the image loading for ever (seen with Qt 6.4), and
    // an item without a width yet waits for one instead of fetching at full size.
    property int requestWidth: 0
    function followWidth() {
        if (image.status !== Image.Loading)
            requestWidth = Math.ceil(width * Screen.devicePixelRatio)
    }
    onWidthChanged: followWidth()

    Rectangle {
        anchors.fill: parent
        color: root.placeholderColor
        visible: image.status !== Image.Ready
    }
    Image {
        anchors.fill: parent
        visible: image.status === Image.Error || String(root.source) === ""
        source: visible ? root.fallbackSource : ""
        fillMode: root.fallbackFillMode
        asynchronous: true
    }
    Image {
        id: image
        anchors.fill: parent
        source: root.requestWidth > 0 ? Theme.picture(root.source) : ""
        fillMode: root.fillMode
        sourceSize.width: root.requestWidth > 0 ? root.requestWidth : undefined
        onStatusChanged: root.followWidth()
        asynchronous: true
        smooth: true
    }
    PictureProgress {
        id: download
        source: image.status === Image.Loading ? root.source : ""
    }
}
