import QtQuick

// A filled box with rounded corners, or with only the top ones rounded.
Item {
    id: root
    property alias color: box.color
    property real radius
    property bool squareBottom: false

    // Qt Quick rounds all four corners alike: a box taller by the radius, cut at the bottom.
    clip: squareBottom
    Rectangle {
        id: box
        width: parent.width
        height: parent.height + (root.squareBottom ? root.radius : 0)
        radius: root.radius
    }
}
