import QtQuick
import Kolmira

// The page behind "/login": the login screen and nothing else. Back does not leave it.
FocusScope {
    objectName: "LoginPage"
    Navigation.allowBack: false

    LoginScreen {
        anchors.fill: parent
        focus: true
    }
}
