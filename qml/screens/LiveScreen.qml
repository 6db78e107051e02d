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

    // Leagues on the left, matches on the right: cards 2.5 times as wide as high, 10 px
    // apart.
    CategoryBrowser {
        id: categoryBrowser
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        anchors.topMargin: 0

        categories: liveModel.leagues
        categoryLoading: liveModel.leagueLoading
        highlightedCategory: liveModel.highlightedLeague
        categoryName: "league"
        categoryPlaceholders: 10
        categoryPlaceholderHeight: 50
        onCategoryFocused: index => liveModel.updateFocusedIndex(index)
        onCategoryChosen: index => liveModel.chooseLeague(index)

        cards: liveModel.matches
        cardLoading: liveModel.matchLoading
        gridShown: !liveModel.matchLoading && !liveModel.noMatch
        focusedCard: liveModel.focusedCard
        onCardFocused: index => liveModel.updateGridFocusedIndex(index)
        cardSpacing: 10
        cardAspect: 2.5
        gridName: "matchGrid"
        gridPlaceholdersName: "matchPlaceholders"
        cardPlaceholders: 4
        cardPlaceholderHeight: 130
        cardDelegate: BrowserCell {
            id: cell
            browser: categoryBrowser
            MatchCard {
                objectName: "match" + cell.index
                anchors.fill: parent
                anchors.margins: cell.inset
                match: cell.modelData
                current: categoryBrowser.focusedCard === cell.index
                onClicked: {
                    liveModel.updateGridFocusedIndex(cell.index)
                    root.showSourcesDialog(cell.modelData.id)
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
