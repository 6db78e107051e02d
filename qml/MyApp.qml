import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kolmira

// The window: one navigation stack starting at the splash screen, the short notification
// over everything, F11 for full screen. The window keeps its last size.
ApplicationWindow {
    id: myApp
    objectName: "MyApp"
    width: App.initialWindowSize.width
    height: App.initialWindowSize.height
    minimumWidth: 640
    minimumHeight: 400
    visible: true
    title: ""
    color: "black"

    StackView {
        id: navigation
        objectName: "navigation"
        anchors.fill: parent
        focus: true
        initialItem: "screens/SplashScreen.qml"
        // The screen on top takes the keyboard, also when uncovered again.
        onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()
    }

    Connections {
        target: App
        function onNavigationRequested(screen, how) {
            const page = screen.toString()
            if (how === App.Replace)
                navigation.replace(page)
            else if (how === App.ClearAndPush)
                navigation.replace(null, page)
            else
                navigation.push(page)
        }
        function onToastRequested(text, alert) {
            toast.show(text, alert)
        }
        function onScreenPushRequested(screen, properties) {
            navigation.push(screen.toString(), properties)
        }
        function onPremiumDialogRequested() {
            if (!myApp.premiumDialog)
                myApp.premiumDialog = premiumDialogComponent.createObject(myApp)
            myApp.premiumDialog.open()
        }
    }
    Connections {
        target: App.navigator
        // Back leaves the current screen unless it is the first, uses Back itself (the
        // on-demand player hides its overlay) or keeps the user (Navigation.allowBack).
        function onBackRequested() {
            const screen = navigation.currentItem
            if (screen && !App.navigator.screenKeeps(screen) && navigation.depth > 1)
                navigation.pop()
        }
    }

    // Made when first asked for, as it then stays: the splash screen's first frame comes
    // sooner without its popup and long text.
    property PremiumDialog premiumDialog: null
    Component {
        id: premiumDialogComponent
        PremiumDialog {}
    }

    AppToast {
        id: toast
        parent: Overlay.overlay
    }

    Shortcut {
        sequence: "F11"
        context: Qt.ApplicationShortcut
        onActivated: myApp.visibility = myApp.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
    }

    onClosing: if (visibility !== Window.FullScreen) App.rememberWindowSize(width, height)
    Component.onCompleted: App.attachWindow(myApp)
}
