import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// One finished match of the highlights grid: both teams with their badges either side of
// the final score, and the league beneath. The focused card is royal blue with a white frame.
AbstractButton {
    id: root
    property var highlight: ({})
    property bool current: false // drawn as the focused card

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            anchors.topMargin: 12
            anchors.bottomMargin: 4
            radius: 18
            color: root.current ? Qt.rgba(0.13, 0.59, 0.95, 0.35) : Qt.rgba(0, 0, 0, 0.35)
            Behavior on color { ColorAnimation { duration: 350 } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: 18
            color: root.current ? Qt.rgba(0.255, 0.412, 0.882, 0.85) : Qt.rgba(0.15, 0.15, 0.15, 0.92)
            border.width: root.current ? 2 : 0
            border.color: "white"
            Behavior on color { ColorAnimation { duration: 350 } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: 18
            color: Qt.rgba(1, 1, 1, 0.07)
            visible: root.hovered && !root.current
        }
        // The blue look stays on the card last focused; the focus itself is the frame.
        FocusFrame {
            control: root
            grows: false // scrolled just into the clipped grid by the toolkit
            inset: 3
            radius: 22
        }
    }

    padding: 20
    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            HighlightBadge {
                objectName: "team1Logo"
                source: root.highlight.team1Logo || ""
            }
            TickerText {
                objectName: "team1"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.highlight.team1 || ""
                running: root.activeFocus
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Rectangle {
                Layout.preferredWidth: score.implicitWidth + 20
                Layout.preferredHeight: score.implicitHeight + 8
                radius: 8
                color: "#101010"
                border.color: Qt.rgba(1, 1, 1, 0.2)
                Row {
                    id: score
                    objectName: "score"
                    anchors.centerIn: parent
                    ScoreText {
                        objectName: "score1"
                        text: root.highlight.team1Score || ""
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "  :  "
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 22
                        font.weight: Font.Bold
                    }
                    ScoreText {
                        objectName: "score2"
                        text: root.highlight.team2Score || ""
                    }
                }
            }
            TickerText {
                objectName: "team2"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: root.highlight.team2 || ""
                running: root.activeFocus
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            HighlightBadge {
                objectName: "team2Logo"
                source: root.highlight.team2Logo || ""
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: leagueText.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.4)
            Text {
                id: leagueText
                objectName: "league"
                anchors.centerIn: parent
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: root.highlight.leagues || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 12
            }
        }
    }

    // A team's badge: a 44 px disc, the picture cropped to fill it; the poster placeholder,
    // also cut to the disc, when it has none or it failed.
    component HighlightBadge: Item {
        property alias source: picture.source
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        CircularPicture {
            id: picture
            objectName: "badgePicture"
            anchors.fill: parent
            fallbackSource: Theme.asset("logos/noPoster.png")
            decodeWidth: 88
        }
    }

    component ScoreText: Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        color: Theme.amber
        font.pixelSize: 22
        font.weight: Font.Bold
    }
}
