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
    readonly property bool failed: String(source) === "" || picture.status === Image.Error

    RoundedBox {
        anchors.fill: parent
        radius: root.radius
        squareBottom: root.topCornersOnly
        color: "#2a2a2a"
        visible: picture.status !== Image.Ready
    }
    // Only the bands of the rounded corners go through the shader: it draws each poster
    // apart and blends every pixel it covers, which costs a grid of posters much frame
    // time under software OpenGL. The rest of the picture is drawn as it is, clipped to
    // the part between those bands.
    readonly property real _band: topBand.available ? Math.min(radius, height / 2) : 0
    Item {
        y: root._band
        width: root.width
        height: root.height - root._band - (root.topCornersOnly ? 0 : root._band)
        clip: root._band > 0
        Picture {
            id: picture
            objectName: "poster"
            y: -parent.y
            width: root.width
            height: root.height
            source: root.source
            fillMode: Image.PreserveAspectCrop
            placeholderColor: "transparent"
            fallbackSource: ""
        }
    }
    // A band of the picture, as tall as the corners, cut by the shader. It and the progress
    // circle below reach the poster by its id: ComponentBehavior Bound, which would let the
    // linter see that, makes Qt 6.4's Loader refuse the circle.
    // qmllint disable unqualified
    component Band: Item {
        property bool atBottom: false
        readonly property alias available: cut.available
        y: atBottom ? root.height - root._band : 0
        width: root.width
        height: root._band
        clip: true
        RoundedImage {
            id: cut
            y: -parent.y
            width: root.width
            height: root.height
            image: picture.image
            radius: root.radius
            squareBottom: root.topCornersOnly
            visible: picture.status === Image.Ready
        }
    }
    // qmllint enable unqualified
    Band {
        id: topBand
    }
    Band {
        atBottom: true
        visible: !root.topCornersOnly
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
    // Made only while the picture loads: its canvases would each keep a picture and a
    // texture of their own for as long as the tile lives.
    Loader {
        anchors.centerIn: parent
        active: picture.status === Image.Loading
        // qmllint disable unqualified
        sourceComponent: ProgressCircle {
            objectName: "posterProgress"
            width: Math.min(40, root.width * 0.3)
            height: width
            thickness: 3
            fraction: picture.progress > 0 ? picture.progress : -1
        }
        // qmllint enable unqualified
    }
}
