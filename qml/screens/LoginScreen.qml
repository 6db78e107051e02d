import QtQuick
import QtQuick.Controls
import Kolmira

// Sign-in by keyboard, remote or mouse. Up and Down walk e-mail → password → button; Enter
// in a field moves on and never submits; the button signs in.
FocusScope {
    id: root
    objectName: "LoginScreen"

    LoginScreenModel {
        id: loginModel
        onDeviceLimitReached: deviceLimitDialog.open()
    }

    Background {
        anchors.fill: parent
        dim: 0.6
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.height + 64)
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(scroller.width - 48, 1000)
            x: (scroller.width - width) / 2
            y: Math.max(32, (scroller.height - height) / 2)
            spacing: 36

            Row {
                width: parent.width
                Item {
                    id: brand
                    width: parent.width - card.width
                    height: Math.max(card.height, brandColumn.height)
                    readonly property real logoSide: Math.min(300, width - 40)
                    Column {
                        id: brandColumn
                        anchors.centerIn: parent
                        spacing: 24
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: brand.logoSide
                            height: brand.logoSide
                            SoftGlow {
                                anchors.fill: parent
                                colour: Theme.accentBlue
                                spread: 24
                                strength: 0.55
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: "#15205a"
                                border.color: Qt.rgba(0.13, 0.59, 0.95, 0.6)
                                border.width: 2
                            }
                            Picture {
                                anchors.centerIn: parent
                                width: parent.width * 0.66
                                height: width
                                source: Theme.asset("logos/ic_launcher.png")
                                placeholderColor: "transparent"
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "KOLMIRA"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 32
                            font.weight: Font.Bold
                            style: Text.Raised
                            styleColor: Theme.accentBlue
                        }
                    }
                }

                Rectangle {
                    id: card
                    width: 450
                    height: form.height + 64
                    radius: 20
                    color: Qt.rgba(0, 0, 0, 0.7)
                    border.width: 1
                    border.color: Qt.rgba(0.13, 0.59, 0.95, 0.7)

                    Column {
                        id: form
                        anchors.centerIn: parent
                        width: parent.width - 64
                        spacing: 22

                        Text {
                            text: "Login"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 28
                            font.weight: Font.Bold
                        }

                        LoginField {
                            id: emailField
                            objectName: "emailField"
                            width: parent.width
                            iconName: "email"
                            placeholderText: "Email"
                            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            EnterKey.type: Qt.EnterKeyNext
                            Keys.onUpPressed: {}
                            Keys.onDownPressed: passwordField.forceActiveFocus(Qt.TabFocusReason)
                            Keys.onReturnPressed: passwordField.forceActiveFocus(Qt.TabFocusReason)
                            Keys.onEnterPressed: passwordField.forceActiveFocus(Qt.TabFocusReason)
                        }

                        LoginField {
                            id: passwordField
                            objectName: "passwordField"
                            width: parent.width
                            iconName: "lock"
                            placeholderText: "Password"
                            echoMode: TextInput.Password
                            EnterKey.type: Qt.EnterKeyDone
                            Keys.onUpPressed: emailField.forceActiveFocus(Qt.TabFocusReason)
                            Keys.onDownPressed: loginButton.forceActiveFocus(Qt.TabFocusReason)
                            Keys.onReturnPressed: loginButton.forceActiveFocus(Qt.TabFocusReason)
                            Keys.onEnterPressed: loginButton.forceActiveFocus(Qt.TabFocusReason)
                        }

                        // The frame grows with the focus; the button sits inside it.
                        Item {
                            width: parent.width
                            height: 66
                            Rectangle {
                                anchors.centerIn: parent
                                width: loginButton.activeFocus ? 226 : 206
                                height: loginButton.activeFocus ? 66 : 56
                                radius: 14
                                color: "transparent"
                                border.width: 3
                                border.color: loginButton.activeFocus ? Theme.yellowAccent : "transparent"
                                Behavior on width { NumberAnimation { duration: 200 } }
                                Behavior on height { NumberAnimation { duration: 200 } }
                                Behavior on border.color { ColorAnimation { duration: 200 } }

                                Button {
                                    id: loginButton
                                    objectName: "loginButton"
                                    anchors.fill: parent
                                    anchors.margins: 5
                                    Keys.onUpPressed: passwordField.forceActiveFocus(Qt.TabFocusReason)
                                    Keys.onDownPressed: {}
                                    onClicked: loginModel.login(emailField.text, passwordField.text)
                                    background: Item {
                                        // Elevation: a shadow that lies deeper while focused.
                                        Rectangle {
                                            anchors.fill: parent
                                            anchors.topMargin: loginButton.activeFocus ? 8 : 3
                                            anchors.bottomMargin: loginButton.activeFocus ? -8 : -3
                                            radius: 10
                                            color: "black"
                                            opacity: 0.45
                                        }
                                        Rectangle {
                                            anchors.fill: parent
                                            radius: 10
                                            color: loginButton.activeFocus ? "#0d2f7a" : "#424242"
                                            Behavior on color { ColorAnimation { duration: 200 } }
                                        }
                                    }
                                    contentItem: Item {
                                        Row {
                                            anchors.centerIn: parent
                                            spacing: 8
                                            visible: !loginModel.loading
                                            Icon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: "login"
                                                size: 22
                                            }
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: "Login"
                                                textFormat: Text.PlainText
                                                color: "white"
                                                font.pixelSize: 18
                                                font.weight: Font.Bold
                                            }
                                        }
                                        Spinner {
                                            objectName: "loginSpinner"
                                            anchors.centerIn: parent
                                            visible: loginModel.loading
                                            width: 26
                                            height: 26
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Theme.supportLine
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.7)
                font.family: "Custom Font"
                font.pixelSize: 16
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.8)
            }
        }
    }

    MessageDialog {
        id: deviceLimitDialog
        objectName: "deviceLimitDialog"
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "Device Limit"
        text: "Device limit reached. Please contact support. \n\nစက်နှစ်လုံးအသုံးပြုခွင့်ကျော်နေပါပြီ။ \n\nViber No. 09420135786"
    }

    // The e-mail field takes the focus once the screen has been shown.
    // Qt 6.4's linter takes Qt.callLater for a property, not a method.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        if (loginModel.takeFirstFocus())
            emailField.forceActiveFocus(Qt.TabFocusReason)
    })
}
