import QtQuick

// A picture cut to a disc over a light grey disc, which is all that shows while the
// picture is missing or could not be loaded. (The software renderer has no shaders to cut
// with: there the picture shows square.)
Item {
    id: root
    property url source
    readonly property alias status: picture.status

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#d6d6d6"
    }
    Image {
        id: picture
        anchors.fill: parent
        source: root.source
        // A fixed decode size: the disc may be resized while the picture downloads.
        sourceSize.width: 400
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        mipmap: true
        visible: status === Image.Ready && !disc.available
    }
    RoundedImage {
        id: disc
        anchors.fill: parent
        image: picture
        radius: width / 2
        visible: available && picture.status === Image.Ready
    }
}
