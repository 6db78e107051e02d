pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The account page: who is signed in, until when, and on which machines. Read-only.
FocusScope {
    id: root
    objectName: "ProfileScreen"
    // Texts and icons scale with the window's height: 22 and 26 px at 1080.
    readonly property real captionSize: Math.max(14, height * 0.0204)
    readonly property real valueSize: Math.max(16, height * 0.0241)
    readonly property real iconSize: Math.max(16, height * 0.03)

    ProfileScreenModel {
        id: profileModel
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#101640" }
            GradientStop { position: 1; color: "#2a0f3f" }
        }
    }

    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Profile"
        backButton.focus: true
        onBackChosen: root.StackView.view.pop()
    }

    Column {
        objectName: "profileLoading"
        anchors.centerIn: parent
        spacing: 16
        visible: profileModel.accountLoading
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
        }
        Text {
            text: "Loading Profile..."
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
        }
    }

    ColumnLayout {
        id: page
        objectName: "profilePage"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        anchors.topMargin: 8
        spacing: 20
        visible: !profileModel.accountLoading
        opacity: 0
        onVisibleChanged: if (visible) fadeIn.start()
        NumberAnimation {
            id: fadeIn
            target: page
            property: "opacity"
            from: 0
            to: 1
            duration: 800
        }

        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.width / 10
            Layout.preferredHeight: root.width / 10
            SoftGlow {
                anchors.fill: parent
                spread: 10
                strength: 0.3
            }
            Picture {
                anchors.fill: parent
                source: Theme.asset("logos/logo.png")
                placeholderColor: "transparent"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 20

            // The account card: 4 parts of the width.
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 4
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.07)
                border.color: Qt.rgba(1, 1, 1, 0.12)
                Column {
                    anchors.fill: parent
                    anchors.margins: 20
                    Repeater {
                        model: [
                            { caption: "Name", icon: "person", value: profileModel.name, colour: "white" },
                            { caption: "Email", icon: "email", value: profileModel.email, colour: "white" },
                            { caption: "Enabled", icon: "check", value: profileModel.enabledText, colour: "white" },
                            { caption: "Premium Status", icon: "premium", value: profileModel.premiumText, colour: "white" },
                            { caption: "Expire Date", icon: "calendar", value: profileModel.expireText, colour: "#ff5252" }
                        ]
                        Item {
                            id: fact
                            required property int index
                            required property var modelData
                            width: parent.width
                            height: line.height + 20
                            RowLayout {
                                id: line
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                spacing: 16
                                Icon {
                                    name: fact.modelData.icon
                                    colour: Theme.amber
                                    size: root.iconSize
                                }
                                Column {
                                    Layout.fillWidth: true
                                    Text {
                                        text: fact.modelData.caption
                                        textFormat: Text.PlainText
                                        color: Qt.rgba(1, 1, 1, 0.6)
                                        font.pixelSize: root.captionSize
                                    }
                                    Text {
                                        objectName: "value" + fact.modelData.caption.replace(" ", "")
                                        width: parent.width
                                        text: fact.modelData.value
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: fact.modelData.colour
                                        font.pixelSize: root.valueSize
                                        font.weight: Font.DemiBold
                                    }
                                }
                            }
                            Rectangle {
                                visible: fact.index < 4
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: Qt.rgba(1, 1, 1, 0.12)
                            }
                        }
                    }
                }
            }

            // The device column: 3 parts of the width.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 3
                spacing: 12
                Text {
                    text: "Loggedin Devices"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: root.valueSize * 1.1
                    font.weight: Font.Bold
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Spinner {
                        objectName: "devicesSpinner"
                        anchors.centerIn: parent
                        visible: profileModel.devicesLoading
                    }
                    Text {
                        objectName: "noDevices"
                        anchors.centerIn: parent
                        visible: !profileModel.devicesLoading && profileModel.devices.length === 0
                        text: "No devices found."
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.7)
                        font.pixelSize: root.valueSize
                    }
                    ListView {
                        id: deviceList
                        objectName: "deviceList"
                        anchors.fill: parent
                        visible: !profileModel.devicesLoading && count > 0
                        clip: true
                        spacing: 10
                        model: profileModel.devices
                        boundsBehavior: Flickable.StopAtBounds
                        delegate: FocusScope {
                            id: deviceCard
                            required property var modelData
                            width: ListView.view.width
                            height: cardRow.implicitHeight + 24
                            activeFocusOnTab: true
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: deviceCard.activeFocus ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.07)
                                Behavior on color { ColorAnimation { duration: Theme.focusMs } }
                                FocusFrame {
                                    control: deviceCard
                                    grows: false // a clipped list
                                    inset: 0
                                }
                            }
                            RowLayout {
                                id: cardRow
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.margins: 14
                                spacing: 14
                                Icon {
                                    name: "devices"
                                    colour: Theme.accentBlue
                                    size: root.iconSize
                                }
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        width: parent.width
                                        text: deviceCard.modelData.deviceName
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: "white"
                                        font.pixelSize: root.valueSize
                                        font.weight: Font.DemiBold
                                    }
                                    Text {
                                        width: parent.width
                                        text: "Device ID: " + deviceCard.modelData.deviceId
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: Qt.rgba(1, 1, 1, 0.65)
                                        font.pixelSize: root.captionSize
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: support.implicitHeight + 24
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.3)
            border.color: Qt.rgba(1, 0.75, 0, 0.6)
            Text {
                id: support
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Theme.supportLine
                textFormat: Text.PlainText
                color: "white"
                font.family: "CustomFont"
                font.pixelSize: root.valueSize
            }
        }
    }

    Component.onCompleted: profileModel.start()
}
