pragma ComponentBehavior: Bound
import QtQuick
import Kolmira

// The home screen's announcement ticker: the text scrolls left endlessly, copies 20 px
// apart, each round speeding up, running at 50 px/s and slowing down (MarqueeMotion). The
// text sits at the top of the ticker. Its position comes from clockMs alone, so that a
// second ticker (the home screen's strip window) can take over where this one stands.
Item {
    id: root
    property string text
    // Stopped, the text stands where it is.
    property bool running: true
    // How long the text has moved since its first round began.
    property real clockMs: 0
    clip: true

    MarqueeMotion {
        id: motion
        textWidth: probe.implicitWidth
        onRoundDurationMsChanged: root.clockMs = 0
    }
    Text {
        id: probe
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 30
        font.weight: Font.Bold
    }

    FrameAnimation {
        running: root.running && root.visible && root.width > 0 && motion.textWidth > 0
        onTriggered: root.clockMs += frameTime * 1000
    }

    Row {
        x: motion.startPadding - motion.positionAfter(root.clockMs)
        spacing: motion.gap
        Repeater {
            model: motion.roundDistance > 0 ? Math.ceil(root.width / motion.roundDistance) + 2 : 0
            Text {
                text: root.text
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 30
                font.weight: Font.Bold
            }
        }
    }
}
