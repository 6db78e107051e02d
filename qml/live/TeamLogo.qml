import QtQuick
import Kolmira

// A team's badge from the network, fitted inside its box and drawn at that size: a small
// spinner while it loads, a grey football when there is no address or the download failed.
Item {
    id: root
    property string source
    readonly property bool failed: source === "" || image.status === Image.Error

    Image {
        id: image
        objectName: "badge"
        anchors.fill: parent
        source: Theme.picture(root.source)
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
        asynchronous: true
        visible: status === Image.Ready
    }
    Spinner {
        anchors.centerIn: parent
        width: Math.round(Math.min(root.width, root.height) * 0.5)
        height: width
        thickness: 2
        visible: image.status === Image.Loading
    }
    Icon {
        objectName: "badgeFallback"
        anchors.centerIn: parent
        name: "football"
        colour: "#9e9e9e"
        size: Math.min(root.width, root.height)
        visible: root.failed
    }
}
