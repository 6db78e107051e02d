import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The frame of a stream's sources dialog: a heading, then a spinner while the sources load,
// a message in their place, or the list of them (scrolling beyond its height); and "Close".
// As soon as the list shows, its first row that the account may play (each row's
// "playable"), else its first row, has the focus, so that Enter plays at once. A player
// opened from the dialog covers its screen; the dialog then steps aside and comes back,
// with the focus on the row last chosen, when the screen shows again.
AppDialog {
    id: root
    property Item screen
    property bool loading: true
    property string message // in place of the list when set
    property Component heading
    // Whether the heading and "Close" show while loading (else only the spinner does).
    property bool framedWhileLoading: true
    property real spinnerBox: 100
    property color spinnerColour: "white"
    property alias model: list.model
    property alias delegate: list.delegate
    property real listWidth: 350
    property real listHeight: 350
    readonly property alias list: list
    // Closed for good (not just stepped aside): the owner may destroy it.
    signal finished()

    property bool steppedAside: false
    readonly property bool screenShown: !screen || screen.StackView.status === StackView.Active
    onScreenShownChanged: {
        if (!screenShown && opened) {
            steppedAside = true
            focusBefore = null // the focus belongs to the covering screen now
            close()
        } else if (screenShown && steppedAside) {
            steppedAside = false
            firstFocus = list.currentItem
            open()
        }
    }
    onClosed: if (!steppedAside) finished()

    readonly property bool listShown: opened && list.visible && list.count > 0
    // Qt 6.4's linter takes Qt.callLater for a property, not a method.
    onListShownChanged: if (listShown) Qt.callLater(focusFirstRow) // qmllint disable type
    function firstRow() {
        const rows = list.model || []
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].playable)
                return i
        return 0
    }
    // Only while nothing in the dialog has the focus yet: a row the dialog came back to,
    // or "Close" reached while the list loaded, keeps it.
    function focusFirstRow() {
        if (!listShown || list.activeFocus || closeButton.activeFocus)
            return
        list.currentIndex = firstRow()
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        if (list.currentItem)
            list.currentItem.forceActiveFocus(Qt.TabFocusReason)
    }

    contentItem: ColumnLayout {
        spacing: 16
        Loader {
            objectName: "sourcesHeading"
            Layout.fillWidth: true
            active: root.heading !== null && (root.framedWhileLoading || !root.loading)
            visible: active
            sourceComponent: root.heading
        }
        Item {
            objectName: "sourcesSpinner"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.spinnerBox
            Layout.preferredHeight: root.spinnerBox
            visible: root.loading
            Spinner {
                anchors.centerIn: parent
                width: Math.min(48, root.spinnerBox * 0.6)
                height: width
                colour: root.spinnerColour
            }
        }
        Text {
            objectName: "sourcesMessage"
            Layout.maximumWidth: Math.max(root.listWidth, 360)
            visible: !root.loading && root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 22
        }
        ListView {
            id: list
            objectName: "sourcesList"
            Layout.preferredWidth: root.listWidth
            Layout.preferredHeight: root.listHeight
            visible: !root.loading && root.message === ""
            clip: true
            currentIndex: -1
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
        }
        DialogTextButton {
            id: closeButton
            objectName: "closeButton"
            Layout.alignment: Qt.AlignRight
            visible: root.framedWhileLoading || !root.loading
            text: "Close"
            onClicked: root.close()
        }
    }
}
