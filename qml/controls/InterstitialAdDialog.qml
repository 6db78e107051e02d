import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// The image ad: nearly the whole window, the picture fitted inside it, its link below and the
// seconds left in the top right corner. The countdown, Back and the link belong to the ad
// (InterstitialAd); this only draws them. A click beside it does nothing. It opens with the
// focus on the ad as a whole, not on its link: an Enter meant for the screen below, pressed a
// moment late, must not send anyone to the advertiser. An arrow or the mouse reaches the link.
AppDialog {
    id: root
    objectName: "interstitialAd"
    required property InterstitialAd ad
    width: ad.dialogSize.width
    height: ad.dialogSize.height
    padding: 0
    backgroundColour: "#0b0b12"
    firstFocus: panel

    // Back skips the ad rather than only closing the dialog.
    Navigation.onBack: ad.skip()
    onClosed: ad.dialogClosed()

    contentItem: Item {
        id: panel
        objectName: "adPanel"

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                Image {
                    id: picture
                    objectName: "adImage"
                    anchors.fill: parent
                    source: Theme.picture(root.ad.image)
                    // Drawn sharp at the dialog's width, which stays as it was measured.
                    sourceSize.width: Math.ceil(root.ad.dialogSize.width * Screen.devicePixelRatio)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    smooth: true
                }
                ProgressCircle {
                    objectName: "adProgress"
                    anchors.centerIn: parent
                    visible: picture.status === Image.Loading
                    // It moves only when the size of the download is known.
                    fraction: download.fraction > 0 ? download.fraction : -1
                    PictureProgress {
                        id: download
                        source: picture.status === Image.Loading ? root.ad.image : ""
                    }
                }
                Text {
                    objectName: "adImageError"
                    anchors.centerIn: parent
                    visible: picture.status === Image.Error || picture.status === Image.Null
                    text: "Error loading ad image"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 20
                }
            }
            DialogTextButton {
                id: linkButton
                objectName: "adLinkButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                Layout.bottomMargin: 12
                text: "Open Ad Link"
                textColour: Theme.amber
                onClicked: root.ad.openLink()
            }
        }

        Rectangle {
            objectName: "adCountdown"
            property alias text: seconds.text
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 8
            width: seconds.implicitWidth + 20
            height: seconds.implicitHeight + 10
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.5)
            Text {
                id: seconds
                anchors.centerIn: parent
                text: root.ad.countdown + " s"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
        }

        // Over the picture: while the ad itself holds the focus, its edge shows it.
        FocusFrame {
            objectName: "adFocusFrame"
            shown: panel.activeFocus
            inset: 0
            radius: 18
        }
    }
}
