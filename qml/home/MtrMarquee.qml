import QtQuick
import Kolmira

// The home screen's announcement ticker: the text scrolls left endlessly, copies 20 px
// apart, each round speeding up, running at 50 px/s and slowing down (MarqueeMotion). The
// text sits at the top of the ticker.
Item {
    id: root
    property string text
    clip: true

    MarqueeMotion {
        id: motion
        textWidth: probe.implicitWidth
        onRoundDurationMsChanged: {
            root.rounds = 0
            round.restart()
        }
    }
    Text {
        id: probe
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 30
        font.weight: Font.Bold
    }

    property real elapsed: 0
    property int rounds: 0
    SequentialAnimation {
        id: round
        loops: Animation.Infinite
        running: root.visible && root.width > 0 && motion.textWidth > 0
        NumberAnimation {
            target: root
            property: "elapsed"
            from: 0
            to: motion.roundDurationMs
            duration: motion.roundDurationMs
        }
        ScriptAction {
            script: root.rounds += 1
        }
    }

    Row {
        x: motion.startPadding - motion.positionAt(root.rounds, root.elapsed)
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
