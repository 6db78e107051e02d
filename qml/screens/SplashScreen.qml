import QtQuick
import Kolmira

// The start screen: logo, loader and version while the stored session is checked.
FocusScope {
    id: root
    objectName: "SplashScreen"
    Navigation.allowBack: false

    SplashScreenModel {
        id: splashModel
        onConnectionTimedOut: (timeoutDialog.createObject(root) as MessageDialog).open()
    }

    Background {
        anchors.fill: parent
        dim: 0.5
    }
    Column {
        anchors.centerIn: parent
        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            source: Theme.asset("logos/ic_launcher.png")
            placeholderColor: "transparent"
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            AnimatedDotsLoader {
                anchors.centerIn: parent
            }
        }
        Item {
            width: 1
            height: 50
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: App.versionText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 10
            font.weight: Font.Bold
        }
    }

    // Made only when needed: the first frame comes sooner without it.
    Component {
        id: timeoutDialog
        MessageDialog {
            objectName: "connectionTimeoutDialog"
            title: "Connection Timeout"
            text: "လိုင်းနှေးသည်၊ သို့မဟုတ် VPN လိုအပ်နေပါသည်"
        }
    }

    Component.onCompleted: splashModel.start()
}
