pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kolmira

// Live football: leagues on the left, the chosen league's matches as cards on the right,
// kick-off times in the viewer's zone. No key code of its own: arrows move the focus to
// the nearest control (back button, league rows, cards), Enter/Space/click activate, Back
// leaves. Nothing is focused when the screen opens; the first arrow enters the leagues.
FocusScope {
    id: root
    objectName: "LiveScreen"

    LiveScreenModel {
        id: liveModel
        objectName: "liveModel"
    }
    Component.onCompleted: liveModel.start()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Background {
        anchors.fill: parent
        dim: 0.25
    }

    Item {
        id: content
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.topMargin: 0
        readonly property real part: (width - 20) / 4

        // Leagues: one part of the width.
        SkeletonSweep {
            id: leagueSweep
            objectName: "leaguePlaceholders"
            width: content.part
            height: parent.height
            clip: true
            visible: liveModel.leagueLoading
            Column {
                width: parent.width
                spacing: 8
                Repeater {
                    model: 10
                    SkeletonBox {
                        sweep: leagueSweep
                        width: parent.width
                        height: 50
                        radius: 12
                    }
                }
            }
        }
        ListView {
            id: leagueList
            objectName: "leagueList"
            width: content.part
            height: parent.height
            visible: !liveModel.leagueLoading
            clip: true
            spacing: 8
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            model: liveModel.leagues
            delegate: CategoryRow {
                id: row
                required property int index
                required property var modelData
                objectName: "league" + index
                width: ListView.view.width
                text: modelData.name
                chosen: liveModel.highlightedLeague === index
                onActiveFocusChanged: if (activeFocus) liveModel.updateFocusedIndex(index)
                onClicked: liveModel.chooseLeague(index)
                StaggeredEntry {
                    id: rowEntry
                    target: row
                    index: row.index
                    slide: true
                }
                Component.onCompleted: rowEntry.enter(entry.playing, index * (height + 8) - ListView.view.contentY, ListView.view.height)
            }
        }

        // Matches: three parts of the width; cards 2.5 times as wide as high, 10 px apart.
        Item {
            id: matchArea
            x: content.part + 20
            width: content.part * 3
            height: parent.height
            readonly property real cell: width / 2
            readonly property real cardWidth: cell - 10
            readonly property real cardHeight: cardWidth / 2.5

            SkeletonSweep {
                id: matchSweep
                objectName: "matchPlaceholders"
                anchors.fill: parent
                clip: true
                visible: liveModel.matchLoading
                Grid {
                    x: 5
                    y: 5
                    columns: 2
                    spacing: 10
                    Repeater {
                        model: 4
                        SkeletonBox {
                            sweep: matchSweep
                            width: matchArea.cardWidth
                            height: 130
                            radius: 15
                        }
                    }
                }
            }
            Rectangle {
                objectName: "noMatches"
                anchors.centerIn: parent
                width: noMatchText.implicitWidth + 64
                height: noMatchText.implicitHeight + 40
                radius: 16
                color: Qt.rgba(0, 0, 0, 0.55)
                visible: !liveModel.matchLoading && liveModel.noMatch
                Text {
                    id: noMatchText
                    anchors.centerIn: parent
                    text: "ပွဲစဉ်မရှိသေးပါ"
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 30
                    font.weight: Font.Bold
                }
            }
            GridView {
                id: matchGrid
                objectName: "matchGrid"
                anchors.fill: parent
                visible: !liveModel.matchLoading && !liveModel.noMatch
                clip: true
                cellWidth: matchArea.cell
                cellHeight: matchArea.cardHeight + 10
                cacheBuffer: cellHeight * 2
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                model: liveModel.matches
                delegate: Item {
                    id: cell
                    required property int index
                    required property var modelData
                    width: matchGrid.cellWidth
                    height: matchGrid.cellHeight
                    MatchCard {
                        id: card
                        objectName: "match" + cell.index
                        x: 5
                        y: 5
                        width: matchArea.cardWidth
                        height: matchArea.cardHeight
                        match: cell.modelData
                        current: liveModel.focusedCard === cell.index
                        onActiveFocusChanged: {
                            if (activeFocus)
                                liveModel.updateGridFocusedIndex(cell.index)
                            else if (liveModel.focusedCard === cell.index)
                                liveModel.updateGridFocusedIndex(-1)
                        }
                        onClicked: {
                            liveModel.updateGridFocusedIndex(cell.index)
                            root.showSourcesDialog(cell.modelData.id)
                        }
                        StaggeredEntry {
                            id: cardEntry
                            target: card
                            index: cell.index
                        }
                        Component.onCompleted: cardEntry.enter(entry.playing, Math.floor(cell.index / 2) * matchGrid.cellHeight - matchGrid.contentY, matchGrid.height)
                    }
                }
            }
        }
    }

    QtObject {
        id: entry
        property bool playing: false
    }
    Timer {
        id: entryWindow
        interval: 1200
        onTriggered: entry.playing = false
    }
    Connections {
        target: liveModel
        function onLeaguesChanged() { entry.playing = true; entryWindow.restart() }
        function onMatchesChanged() { entry.playing = true; entryWindow.restart() }
    }

    // Declared after the lists: the first arrow key enters the first league, not here.
    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: ""
        onBackChosen: root.StackView.view.pop()
    }

    // A source without an address: said on this screen for 4 seconds.
    AppToast {
        id: notice
        objectName: "liveNotice"
        parent: Overlay.overlay
        displayMs: 4000
    }

    Component {
        id: sourcesDialog
        MatchSourcesDialog {
            screen: root
            onFinished: destroy()
            onMissingAddress: notice.show("Error: Source URL is missing")
        }
    }
    // A match without an id (-1) has no sources to ask for: nothing opens.
    function showSourcesDialog(matchId) {
        if (!(matchId > 0))
            return
        (sourcesDialog.createObject(root, { matchId: matchId }) as MatchSourcesDialog).open()
    }
}
