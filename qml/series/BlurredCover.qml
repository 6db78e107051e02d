import QtQuick
import Qt5Compat.GraphicalEffects
import Kolmira

// A picture covering the area, strongly blurred (a Gaussian of sigma 16) under a faint black
// veil. The blur runs on a quarter-size copy that is then drawn four times larger: the same
// look for a sixteenth of the work. Without shaders (the software renderer) the small copy
// drawn larger stands in for the blur. A picture that cannot be loaded leaves the area empty.
Item {
    id: root
    property url source
    clip: true

    Item {
        width: Math.ceil(root.width / 4)
        height: Math.ceil(root.height / 4)
        scale: 4
        transformOrigin: Item.TopLeft
        Image {
            id: picture
            anchors.fill: parent
            source: Theme.picture(root.source)
            // A fixed decode size: the window may be resized while the picture downloads.
            sourceSize.width: 480
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            smooth: true
            visible: !blur.visible
        }
        GaussianBlur {
            id: blur
            anchors.fill: parent
            source: picture
            deviation: 4
            radius: 8
            samples: 17
            visible: picture.status === Image.Ready && GraphicsInfo.api !== GraphicsInfo.Software
                     && GraphicsInfo.api !== GraphicsInfo.Unknown
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.18
    }
}
