import QtQuick
import Kolmira

// One of our icons in one colour, drawn at its size.
Image {
    property string name
    property color colour: "white"
    property int size: 24
    width: size
    height: size
    sourceSize.width: size * Screen.devicePixelRatio
    sourceSize.height: size * Screen.devicePixelRatio
    source: name ? Theme.icon(name, colour) : ""
    asynchronous: false
}
