pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kolmira

// The series catalogue: back, the genre box (genre choice and Favourites) and the search
// box on top, the paged grid of series below. Tiles move in list order on Left/Right and
// by a row on Up/Down; Down in the search box enters the grid, Left leaves it for the
// Favourites button. Back in the search field only leaves the field.
FocusScope {
    id: root
    objectName: "SerieScreen"
    readonly property real windowWidth: Window.width
    readonly property bool narrow: windowWidth <= 700

    SerieScreenModel {
        id: serieModel
        objectName: "serieModel"
    }
    Component.onCompleted: {
        serieModel.start()
        searchField.text = serieModel.searchQuery
    }

    // Back while typing only gives up the field (true); otherwise the screen closes.
    function leaveSearchField() {
        if (!searchField.activeFocus)
            return false
        genreButton.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }
    Navigation.onBack: (event) => event.accepted = root.leaveSearchField()
    // Down enters the grid when it has tiles; Left goes to the Favourites button.
    function searchBoxKey(event) {
        if (event.key === Qt.Key_Down) {
            // While a fresh list loads, the tiles still there are the old, hidden list's: Down
            // stays on the field rather than going to whatever lies nearest below it.
            event.accepted = serieModel.paging.loading || grid.enterFromTop()
        } else if (event.key === Qt.Key_Left) {
            event.accepted = true
            favouriteButton.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 10

        Item {
            id: topRow
            width: parent.width
            height: 50
            readonly property real gap: root.narrow ? 6 : 12
            readonly property real shared: width - backButton.width - 4 - gap
            readonly property real genreShare: root.narrow ? 3 / 7 : 2 / 5

            AbstractButton {
                id: backButton
                objectName: "backButton"
                width: 40
                height: parent.height
                // Reached by keys, but a click leaves the focus where it is: a click while
                // typing then gives up the field, as Back does, instead of closing the screen.
                focusPolicy: Qt.TabFocus
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "back"
                        size: 28
                        colour: backButton.activeFocus ? "#4caf50" : "white"
                        opacity: backButton.activeFocus ? 0.8 : 1
                    }
                }
                background: Item {
                    FocusFrame {
                        control: backButton
                        inset: 2
                        radius: 10
                    }
                }
                onClicked: if (!root.leaveSearchField()) root.StackView.view.pop()
            }

            Rectangle {
                id: genreBox
                objectName: "genreBox"
                x: backButton.width + 4
                width: topRow.shared * topRow.genreShare
                height: parent.height
                radius: 8
                color: Qt.rgba(0, 0, 0, 0.7)
                border.width: 1
                border.color: "grey"

                AbstractButton {
                    id: genreButton
                    objectName: "genreButton"
                    x: 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: favouriteButton.x - 8 - x
                    height: parent.height - 8
                    focusPolicy: Qt.StrongFocus
                    readonly property color ink: activeFocus ? "#00e676" : "white"
                    background: Rectangle {
                        radius: 6
                        color: genreButton.activeFocus ? Qt.rgba(0, 0.9, 0.46, 0.18) : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.focusMs } }
                        FocusFrame {
                            control: genreButton
                            grows: false // inside its box
                            inset: 0
                            radius: 6
                        }
                    }
                    contentItem: Item {
                        Icon {
                            id: categoryIcon
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            name: "category"
                            size: 20
                            colour: genreButton.ink
                        }
                        Text {
                            objectName: "genreLabel"
                            anchors.left: categoryIcon.right
                            anchors.leftMargin: 8
                            anchors.right: dropIcon.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: serieModel.genreName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: genreButton.ink
                            font.pixelSize: 22
                            font.weight: Font.Bold
                        }
                        Icon {
                            id: dropIcon
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow-drop-down"
                            size: 24
                            colour: genreButton.ink
                        }
                    }
                    onClicked: root.openGenreDialog()
                }
                FavouriteButton {
                    id: favouriteButton
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            // The frame takes the focus only to hand it to the field inside.
            FocusScope {
                id: searchBox
                objectName: "searchBox"
                x: genreBox.x + genreBox.width + topRow.gap
                width: parent.width - x
                height: parent.height
                activeFocusOnTab: true
                onActiveFocusChanged: if (activeFocus && !searchField.activeFocus) searchField.forceActiveFocus()

                Keys.onPressed: (event) => root.searchBoxKey(event)

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: searchField.activeFocus ? "#0d47a1" : Qt.rgba(0, 0, 0, 0.7)
                    border.width: 1
                    border.color: searchField.activeFocus ? "#0d47a1" : "grey"
                    Behavior on color { ColorAnimation { duration: Theme.focusMs } }
                    FocusFrame {
                        control: searchBox
                        inset: 0
                        radius: 8
                    }
                }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    anchors.left: parent.left
                    anchors.right: searchIcon.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 8
                    focus: true
                    placeholderText: "Search series..."
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.6)
                    color: "white"
                    font.pixelSize: 22
                    background: null
                    // Ahead of the field's own editing.
                    Keys.onPressed: (event) => root.searchBoxKey(event)
                    onAccepted: serieModel.submitSearch(text)
                    onTextEdited: if (text === "") serieModel.searchEdited(text)
                }
                Icon {
                    id: searchIcon
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 22
                }
                TapHandler {
                    onTapped: {
                        searchField.forceActiveFocus(Qt.MouseFocusReason)
                        // Qt 6.4's linter knows Qt.inputMethod only as a QObject.
                        Qt.inputMethod.show() // qmllint disable type
                    }
                }
            }
        }

        Item {
            id: gridArea
            anchors.top: topRow.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            SkeletonSweep {
                id: placeholders
                objectName: "gridPlaceholders"
                anchors.fill: parent
                clip: true
                visible: serieModel.paging.loading
                Grid {
                    columns: grid.geometry.columns
                    spacing: grid.geometry.spacing
                    Repeater {
                        model: 12
                        SkeletonBox {
                            sweep: placeholders
                            width: grid.geometry.tileWidth
                            height: grid.geometry.tileHeight
                            radius: 14
                            color: "#2e2e2e"
                        }
                    }
                }
            }

            FocusGrid {
                id: grid
                objectName: "serieGrid"
                anchors.fill: parent
                visible: !serieModel.paging.loading
                model: serieModel.items
                paging: serieModel.paging
                columnTiers: [{ above: 1200, value: 6 }, { above: 900, value: 5 }, { above: 700, value: 4 }, { value: 3 }]
                shapeTiers: [{ above: 900, value: 0.6 }, { above: 600, value: 0.55 }, { value: 0.52 }]
                spacingTiers: [{ above: 700, value: 8 }, { value: 2 }]
                rowInset: 16
                listOrderMoves: true
                entranceAnimation: false
                // A user already typing keeps the field.
                firstFocus: !searchField.activeFocus
                delegate: SerieCard {}
                onActivated: (index, byPointer) => serieModel.open(index, byPointer, root)
                onLoadMore: (page) => serieModel.loadMore(page)
            }

            LoadFailedNotice {
                anchors.centerIn: parent
                screen: root
                visible: serieModel.paging.failed && !serieModel.paging.loading && serieModel.items.count === 0
                text: "The series could not be loaded."
                onRetry: serieModel.paging.retry()
                onBack: root.StackView.view.pop()
            }

            Rectangle {
                objectName: "loadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                width: 44
                height: 44
                radius: 10
                color: Qt.rgba(0, 0, 0, 0.75)
                visible: serieModel.paging.loadingMore
                Spinner {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                }
            }
        }
    }

    Component {
        id: genreDialog
        GenreDialog {
            // The chosen genre's row takes the focus, else the first row; Back or a click
            // beside the dialog dismisses it.
            focusSelectedOnOpen: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(420, Overlay.overlay ? Overlay.overlay.width - 40 : 420)
            height: Math.min(520, Overlay.overlay ? Overlay.overlay.height - 40 : 520)
            backgroundColour: Qt.rgba(0, 0, 0, 0.87)
            titleSize: 22
            titleSpacing: 12
            rowHeight: 48
            rowSpacing: 4
            rowRadius: 6
            selectedColour: Qt.rgba(0.13, 0.59, 0.95, 0.7)
            genres: serieModel.genres
            selectedId: serieModel.selectedGenreId
            onChosen: (genreId) => {
                genreButton.forceActiveFocus(Qt.OtherFocusReason)
                serieModel.chooseGenre(genreId)
            }
            onClosed: {
                genreButton.forceActiveFocus(Qt.OtherFocusReason)
                destroy()
            }
        }
    }
    function openGenreDialog() {
        (genreDialog.createObject(root) as GenreDialog).open()
    }
}
