import QtQuick
import Qt5Compat.GraphicalEffects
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

    Picture {
        id: picture
        objectName: "poster"
        anchors.fill: parent
        source: root.source
        fillMode: Image.PreserveAspectCrop
        placeholderColor: "#2a2a2a"
        fallbackSource: ""
    }
    Rectangle {
        objectName: "posterFallback"
        anchors.fill: parent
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

    // Rounded by a mask where shaders exist; the software renderer shows square corners.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    layer.effect: OpacityMask {
        maskSource: Item {
            width: root.width
            height: root.height
            Rectangle {
                width: parent.width
                height: parent.height + (root.topCornersOnly ? root.radius : 0)
                radius: root.radius
            }
        }
    }
}
