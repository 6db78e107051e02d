import QtQuick
import Kolmira

// The program's one look of the keyboard focus: a bright frame that fades in and, when it
// is given its `control`, that control growing a little, both over Theme.focusMs. Hover
// and "chosen" looks are the controls' own and never use it. Where a screen gives its
// focused controls a colour of their own, the frame comes on top of that colour.
Rectangle {
    id: frame
    // The control whose focus the frame shows; it grows while `shown` unless `grows` is off.
    property Item control
    property bool shown: control !== null && control.activeFocus
    property bool grows: true
    // Off where the control's own focused border is the frame (its screen prescribes one).
    property bool framed: true
    property real inset: -5
    // The control's scale, animated; applied only while there is a control that grows.
    property real growth: shown ? Theme.focusScale : 1
    Behavior on growth { NumberAnimation { duration: Theme.focusMs; easing.type: Easing.OutCubic } }

    anchors.fill: parent
    anchors.margins: inset
    radius: 12
    color: "transparent"
    border.width: framed ? Theme.focusFrameWidth : 0
    border.color: Theme.focusFrame
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.focusMs } }

    // Written only as the growth changes, so an entrance animation of the control's scale
    // runs undisturbed before.
    Binding {
        target: frame.control
        when: frame.control !== null && frame.grows
        property: "scale"
        value: frame.growth
        restoreMode: Binding.RestoreNone
    }
    // The grown control comes in front of its neighbours in a row or a grid.
    Binding {
        target: frame.control
        when: frame.control !== null && frame.grows
        property: "z"
        value: frame.growth > 1 ? 1 : 0
        restoreMode: Binding.RestoreNone
    }
}
