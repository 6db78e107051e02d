import QtQuick
import Kolmira

// A picture cut to a disc over a light grey disc, which is all that shows while the
// picture is missing or could not be loaded, unless a fallback picture is given: that one
// then shows, cut to the disc too. (The software renderer has no shaders to cut with:
// there the pictures show square.)
Item {
    id: root
    property url source
    property url fallbackSource
    // A fixed decode width: the disc may be resized while the picture downloads.
    property int decodeWidth: 400
    readonly property alias status: picture.status
    readonly property bool failed: String(source) === "" || picture.status === Image.Error

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#d6d6d6"
    }
    Disc {
        id: picture
        source: root.source
        decodeWidth: root.decodeWidth
    }
    Disc {
        source: root.failed ? root.fallbackSource : ""
        decodeWidth: root.decodeWidth
    }

    component Disc: Item {
        id: disc
        property url source
        property alias decodeWidth: image.sourceSize.width
        readonly property alias status: image.status
        anchors.fill: parent
        Image {
            id: image
            anchors.fill: parent
            source: Theme.picture(disc.source)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            smooth: true
            mipmap: true
            visible: status === Image.Ready && !cut.available
        }
        RoundedImage {
            id: cut
            anchors.fill: parent
            image: image
            radius: width / 2
            visible: available && image.status === Image.Ready
        }
    }
}
