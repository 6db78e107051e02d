import QtQuick

// The floor of the idle figure: one line of text of the home marquee's size, scrolling
// left at its full speed (50 px/s) across a dark window of the application's size, and
// nothing else.
Window {
    id: window
    required property string text
    width: 1280
    height: 720
    visible: true
    color: "#0b1030"

    TextMetrics {
        id: metrics
        text: window.text
        font.pixelSize: 30
        font.weight: Font.Bold
    }
    Item {
        id: strip
        // From one copy of the text to the next.
        readonly property real distance: Math.ceil(metrics.advanceWidth) + 20
        y: 160
        width: parent.width
        height: 50
        clip: true
        Row {
            spacing: 20
            NumberAnimation on x {
                from: 0
                to: -strip.distance
                duration: strip.distance / 50 * 1000
                loops: Animation.Infinite
            }
            Repeater {
                // As many copies as fill the strip while it moves.
                model: Math.ceil(window.width / strip.distance) + 1
                Text {
                    text: window.text
                    color: "white"
                    font: metrics.font
                }
            }
        }
    }
}
