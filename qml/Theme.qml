pragma Singleton
import QtQuick

// Colours, texts and asset addresses shared by every screen.
QtObject {
    // The standard "ease" curve (CSS cubic-bezier(0.25, 0.1, 0.25, 1)), for entrances.
    readonly property var ease: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
    readonly property color amber: "#ffbf00"
    readonly property color accentBlue: "#2196f3"
    readonly property color yellowAccent: "#ffff00"
    readonly property color yellowGreen: "#9acd32"
    readonly property color redAccent: "#ff5252"
    readonly property color orangeRed: "#ff4500"
    readonly property color cyan: "#00e5ff"
    readonly property color deepPurple: "#673ab7"
    readonly property color deepPurpleAccent: "#7c4dff"
    readonly property color lightBlueAccent: "#40c4ff"
    readonly property color pinkAccent: "#ff4081"
    readonly property color greenAccent: "#69f0ae"
    readonly property color blueGreyDark: "#263238"
    readonly property color dialogBackground: Qt.rgba(0.17, 0.11, 0.38, 0.9)
    // The focus look (FocusFrame): a white frame, and the control a little larger.
    readonly property color focusFrame: "#ffffff"
    readonly property int focusFrameWidth: 3
    readonly property real focusScale: 1.04
    // How long a control takes to show that it gained or lost the focus.
    readonly property int focusMs: 250
    // A stream that starts within this shows the player's spinner not at all.
    readonly property int bufferingSpinnerDelay: 300

    readonly property string supportLine: "အကောင့်အသစ်ဖွင့်ခြင်း နှင့် သက်တမ်းတိုးခြင်းတို့အတွက် Viber No.  09420135786 သို့ ဆက်သွယ်ပါ"

    function asset(path) {
        return "qrc:/qt/qml/Kolmira/assets/" + path
    }
    // A picture's address as an Image loads it: one from the network through the program's
    // own loader ("image://net/", which owns and ends its downloads), any other as it is.
    function picture(address) {
        const text = address ? String(address) : ""
        return /^https?:/i.test(text) ? "image://net/" + encodeURIComponent(text) : text
    }
    // An icon of assets/icons in one colour, e.g. icon("person", "#ffbf00").
    function icon(name, colour) {
        return "image://icon/" + name + "/" + String(colour).replace("#", "").slice(-6)
    }
}
