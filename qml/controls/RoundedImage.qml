import QtQuick

// Shows an Image (cropped to fill) with rounded corners, cut by a shader straight from the
// image's own texture: an offscreen layer per picture would hold two more textures its size,
// which a grid of posters cannot afford. The software renderer has no shaders: there
// `available` is false and the image is best shown as it is.
ShaderEffect {
    id: root
    required property Image image
    property real radius
    // Only the top corners rounded: the picture sits on top of a card.
    property bool squareBottom: false
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown

    readonly property Image source: image
    readonly property size size: Qt.size(width, height)
    readonly property real bottomRadius: squareBottom ? 0 : radius
    // The centred part of the texture that fills the item.
    readonly property rect crop: {
        const w = Math.min(1, width / Math.max(1, image.paintedWidth))
        const h = Math.min(1, height / Math.max(1, image.paintedHeight))
        return Qt.rect((1 - w) / 2, (1 - h) / 2, w, h)
    }
    fragmentShader: "../shaders/roundedimage.frag.qsb"
}
