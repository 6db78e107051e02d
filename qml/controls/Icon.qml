import QtQuick
import Kolmira

// One of our icons in one colour, drawn at its size.
Image {
    property string name
    property color colour: "white"
    property int size: 24
    width: size
    height: size
    sourceSize: Qt.size(size * Screen.devicePixelRatio, size * Screen.devicePixelRatio)
    source: name ? Theme.icon(name, colour) : ""
    asynchronous: false
}
