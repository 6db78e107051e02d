pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kolmira

// The details of one series, opened with its id: the blurred cover behind a header with the
// poster, the title, the information rows and the buttons (description, trailer, favourite),
// then the seasons and the chosen season's episodes side by side. Nothing is focused at
// first; arrows move among the back button, the buttons, the season chips and the episode
// rows. Focusing a chip only draws it as chosen; Enter on it, or a click on another chip,
// loads its episodes. An episode row offers its sources.
// The linter of Qt 6.4 knows no 64-bit integer type: it cannot type the id alias.
FocusScope { // qmllint disable alias
    id: root
    objectName: "SerieInfoScreen"
    // 64 bits, as the view-model holds it (a QML int would cut it to 32).
    property alias serieId: info.serieId

    // Sizes follow the window's shorter side; the panels' split follows its width.
    readonly property bool large: Math.min(width, height) >= 600
    readonly property real posterSize: large ? 220 : 120
    readonly property real posterRadius: posterSize / 1.5
    readonly property real titleSize: large ? 38 : 26
    readonly property real textSize: large ? 18 : 14
    readonly property real seasonsShare: width > 900 ? 1 / 4 : 2 / 5

    SerieInfoScreenModel {
        id: info
        objectName: "serieModel"
        onSourcesOffered: root.showSources()
        // A new season's episodes start at the top, once laid out.
        // Qt 6.4's linter takes Qt.callLater for a property, not a method.
        onEpisodesChanged: Qt.callLater(episodeList.positionViewAtBeginning) // qmllint disable type
    }
    Component.onCompleted: info.start()

    Rectangle {
        anchors.fill: parent
        color: Theme.blueGreyDark
    }
    BlurredCover {
        objectName: "cover"
        anchors.fill: parent
        visible: info.cover !== ""
        source: info.cover
    }
    CornerGradient {
        anchors.fill: parent
        first: Qt.rgba(0.404, 0.227, 0.718, 0.3)
        middle: Qt.rgba(0, 0, 0, 0.3)
        last: Qt.rgba(0.149, 0.196, 0.22, 0.3)
    }

    Item {
        id: page
        anchors.fill: parent
        anchors.leftMargin: root.large ? 32 : 12
        anchors.rightMargin: anchors.leftMargin
        anchors.topMargin: root.large ? 24 : 8
        anchors.bottomMargin: anchors.topMargin

        SerieInfoPlaceholder {
            objectName: "placeholder"
            anchors.fill: parent
            visible: info.loading
            large: root.large
            posterSize: root.posterSize
        }

        SerieInfoHeader {
            id: header
            objectName: "header"
            width: parent.width
            visible: !info.loading
            serie: info
            large: root.large
            posterRadius: root.posterRadius
            titleSize: root.titleSize
            textSize: root.textSize
            onBackChosen: root.StackView.view.pop()
            onDescriptionRequested: descriptionDialog.open()
        }

        Row {
            id: panels
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 16
            visible: !info.loading

            ListPanel {
                id: seasonsPanel
                objectName: "seasonsPanel"
                width: (panels.width - panels.spacing) * root.seasonsShare
                height: panels.height
                heading: "SEASONS"
                textSize: root.textSize
                ListView {
                    id: seasonList
                    objectName: "seasonList"
                    anchors.fill: parent
                    clip: true
                    spacing: 8
                    keyNavigationEnabled: false
                    boundsBehavior: Flickable.StopAtBounds
                    model: info.seasons
                    delegate: SeasonChip {
                        required property int index
                        required property var modelData
                        objectName: "season" + index
                        width: ListView.view.width
                        text: modelData.name
                        textSize: root.textSize
                        chosen: info.highlightedSeason === index
                        onActiveFocusChanged: if (activeFocus) info.focusSeason(index)
                        onActivated: info.chooseSeason(index)
                        onTapped: info.clickSeason(index)
                    }
                }
            }
            ListPanel {
                objectName: "episodesPanel"
                width: panels.width - panels.spacing - seasonsPanel.width
                height: panels.height
                heading: "EPISODES"
                textSize: root.textSize
                ListView {
                    id: episodeList
                    objectName: "episodeList"
                    anchors.fill: parent
                    clip: true
                    keyNavigationEnabled: false
                    boundsBehavior: Flickable.StopAtBounds
                    model: info.episodes
                    delegate: EpisodeRow {
                        required property int index
                        required property var modelData
                        objectName: "episode" + index
                        width: ListView.view.width
                        text: modelData.title
                        textSize: root.textSize
                        watched: info.watchedKeys.indexOf(modelData.key) >= 0
                        onClicked: info.activateEpisode(index)
                    }
                }
            }
        }
    }

    DescriptionDialog {
        id: descriptionDialog
        text: info.description
    }

    Component {
        id: sourcesDialog
        EpisodeSourcesDialog {
            screen: root
            screenModel: info
            onFinished: destroy()
        }
    }
    function showSources() {
        (sourcesDialog.createObject(root) as EpisodeSourcesDialog).open()
    }
}
