import QtQuick
import Kolmira

// The entry of one element of a freshly shown list: in order of position, one after the
// other, it fades in while it slides up from 50 px below (slide) or grows to its size,
// 375 ms each. The target offers `entryShift` (a vertical offset) for the slide. Only what
// lies in the view enters so; the rest simply shows. An element that takes the focus
// before its turn shows at once.
SequentialAnimation {
    id: root
    required property Item target
    property int index: 0
    property bool slide: false

    // listJustShown: the list appeared a moment ago; yInView: the element's top in the view.
    function enter(listJustShown, yInView, viewHeight) {
        if (listJustShown && yInView < viewHeight)
            start()
    }

    property Connections focusWatch: Connections {
        target: root.target
        function onActiveFocusChanged() {
            if (root.target.activeFocus && root.running)
                root.complete()
        }
    }

    // Not quite 0 while waiting: an element yet to enter still counts as shown for the
    // arrow keys, which pass over invisible ones.
    PropertyAction { target: root.target; property: "opacity"; value: 0.01 }
    PauseAnimation { duration: Math.min(root.index, 15) * 60 }
    ParallelAnimation {
        NumberAnimation {
            target: root.target
            property: "opacity"
            from: 0.01
            to: 1
            duration: 375
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.ease
        }
        NumberAnimation {
            target: root.target
            property: root.slide ? "entryShift" : "scale"
            from: root.slide ? 50 : 0.6
            to: root.slide ? 0 : 1
            duration: 375
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.ease
        }
    }
}
