import QtQuick
import QtQuick.Controls
import Kolmira

// The on-demand player's seek bar over the whole video, in milliseconds: dragging pauses,
// every move seeks, letting go plays; Left/Right step 10 s while it has the focus.
Slider {
    id: root
    objectName: "seekSlider"
    required property var model
    from: 0
    to: Math.max(model.durationMs, 1)
    stepSize: 10000
    Binding on value {
        when: !root.pressed
        value: root.model.positionMs
        restoreMode: Binding.RestoreNone
    }
    onPressedChanged: pressed ? model.seekStarted() : model.seekFinished()
    onMoved: model.seekMoved(value)

    background: Rectangle {
        x: root.leftPadding
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: root.availableWidth
        height: 4
        radius: 2
        color: Qt.rgba(0.9, 0.22, 0.21, 0.3)
        Rectangle {
            width: root.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: "#e53935"
        }
    }
    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + root.availableHeight / 2 - height / 2
        width: root.activeFocus || root.pressed ? 20 : 14
        height: width
        radius: width / 2
        color: "#e53935"
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.focusFrame
        Behavior on width { NumberAnimation { duration: Theme.focusMs } }
    }
}
