pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// One match of the live football grid: the league on a label, a star when featured, and
// the two teams either side of the kick-off time. The focused card is royal blue with an
// amber frame and glow.
AbstractButton {
    id: root
    property var match: ({})
    property bool current: false // drawn as the focused card

    background: Item {
        // An amber glow when focused, else a faint dark shadow.
        SoftGlow {
            anchors.fill: parent
            cornerRadius: 15
            spread: 12
            colour: root.current ? Theme.amber : "black"
            strength: root.current ? 0.55 : 0.3
            Behavior on colour { ColorAnimation { duration: 400 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: root.current ? Qt.rgba(0.255, 0.412, 0.882, 0.8) : Qt.rgba(0.16, 0.16, 0.16, 0.85)
            border.width: root.current ? 2.5 : 0
            border.color: "#ffd740"
            Behavior on color { ColorAnimation { duration: 400 } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: Qt.rgba(1, 1, 1, 0.07)
            visible: root.hovered && !root.current
        }
        // The amber border is the frame. The toolkit scrolls a focused card just into the
        // clipped grid: grown, its edge would be cut.
        FocusFrame {
            control: root
            framed: false
            grows: false
        }
    }

    contentItem: Item {
        Rectangle {
            id: league
            anchors.top: parent.top
            anchors.topMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(leagueText.implicitWidth + 20, parent.width * 0.7)
            height: leagueText.implicitHeight + 6
            radius: height / 2
            color: "#455a64"
            Text {
                id: leagueText
                objectName: "league"
                anchors.centerIn: parent
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                text: root.match.leagues || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }
        Icon {
            objectName: "featuredStar"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            name: "star"
            colour: Theme.amber
            size: 30
            visible: root.match.featured === true
        }
        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: league.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 10
            spacing: 8
            MatchTeam {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                objectName: "team1"
                name: root.match.team1 || ""
                logo: root.match.team1Logo || ""
            }
            Column {
                Layout.preferredWidth: 1
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Text {
                    objectName: "kickOff"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.match.kickOff || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: "#ffd740"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "VS"
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 12
                }
            }
            MatchTeam {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                objectName: "team2"
                name: root.match.team2 || ""
                logo: root.match.team2Logo || ""
            }
        }
    }

    component MatchTeam: Column {
        property string name
        property string logo
        Layout.alignment: Qt.AlignVCenter
        spacing: 6
        TeamLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            source: parent.logo
        }
        TickerText {
            objectName: "teamName"
            width: parent.width
            text: parent.name
            running: root.activeFocus
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }
}
