import QtQuick
import QtQuick.Controls
import Kolmira

// The movie catalogue: a top row (back, search, genre, Favourite, 18+) over a grid of movie
// tiles that pages in while scrolling. Tile 0 takes the focus when a list is shown; Down
// from the top row enters the grid, Up from its first row goes to the search box. Back in
// the search field only leaves the field.
FocusScope {
    id: root
    objectName: "MovieScreen"

    MovieScreenModel {
        id: movieModel
        objectName: "movieModel"
    }
    Component.onCompleted: movieModel.start()

    // Back while typing leaves the field for its frame; the screen stays.
    Navigation.onBack: (event) => {
        event.accepted = searchField.activeFocus
        if (searchField.activeFocus)
            searchFrame.forceActiveFocus(Qt.OtherFocusReason)
    }
    function _openGenreDialog() {
        genreDialog.open()
    }
    function _showPinDialog() {
        pinDialog.open()
    }

    Background {
        anchors.fill: parent
        dim: 0.45
    }

    Item {
        id: topRow
        objectName: "topRow"
        x: 12
        y: 16
        width: root.width - 24
        height: 50
        // What the search box and the genre button share, 4 : 2 in a wide window.
        readonly property real shared: width - backButton.width - favouriteButton.width - adultButton.width - 4 * 10
        readonly property real searchShare: root.width > 700 ? 4 / 6 : 5 / 8

        Keys.onDownPressed: (event) => event.accepted = movieGrid.grid.enterFromTop()

        Row {
            anchors.fill: parent
            spacing: 10

            AbstractButton {
                id: backButton
                objectName: "backButton"
                width: 50
                height: 50
                onClicked: root.StackView.view.pop()
                background: Rectangle {
                    radius: 25
                    color: backButton.activeFocus ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.35)
                    Behavior on color { ColorAnimation { duration: 200 } }
                    FocusFrame {
                        control: backButton
                        inset: 0
                        radius: 25
                    }
                }
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "back"
                        size: 26
                    }
                }
            }

            // A frame the arrows stop at; Enter (or a click) moves into its text field.
            Item {
                id: searchFrame
                objectName: "searchFrame"
                width: topRow.shared * topRow.searchShare
                height: 50
                readonly property bool highlighted: activeFocus || searchField.activeFocus
                focus: true
                activeFocusOnTab: true
                function enter() {
                    searchField.forceActiveFocus(Qt.OtherFocusReason)
                    // Qt 6.4's linter knows Qt.inputMethod only as a QObject.
                    Qt.inputMethod.show() // qmllint disable type
                }
                Navigation.onActivated: enter()
                TapHandler {
                    onTapped: searchFrame.enter()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: searchFrame.highlighted ? "#0d2c6b" : Qt.rgba(0, 0, 0, 0.55)
                    border.width: searchFrame.highlighted ? 2 : 1
                    border.color: searchFrame.highlighted ? Theme.accentBlue : "#616161"
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Behavior on border.color { ColorAnimation { duration: 200 } }
                }
                FocusFrame {
                    control: searchFrame
                    shown: searchFrame.highlighted
                    framed: false
                }
                Icon {
                    id: searchIcon
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    colour: searchFrame.highlighted ? Theme.lightBlueAccent : "#bdbdbd"
                    size: 22
                }
                TextField {
                    id: searchField
                    objectName: "searchField"
                    anchors.left: searchIcon.right
                    anchors.right: parent.right
                    anchors.leftMargin: 8
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    // Reached through the frame only, not by the arrows.
                    activeFocusOnTab: false
                    placeholderText: "Search Movies..."
                    placeholderTextColor: "#9e9e9e"
                    color: "white"
                    font.pixelSize: 22
                    background: null
                    onTextEdited: movieModel.searchEdited(text)
                    onAccepted: movieModel.submitSearch(text)
                }
            }

            AbstractButton {
                id: genreButton
                objectName: "genreButton"
                width: topRow.shared - searchFrame.width
                height: 50
                onClicked: root._openGenreDialog()
                background: Item {
                    SoftGlow {
                        anchors.fill: parent
                        cornerRadius: 12
                        colour: Theme.greenAccent
                        spread: 12
                        opacity: genreButton.activeFocus ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: genreButton.activeFocus ? Qt.rgba(0.3, 0.69, 0.31, 0.8) : Qt.rgba(0, 0, 0, 0.55)
                        border.width: genreButton.activeFocus ? 2 : 1
                        border.color: genreButton.activeFocus ? Theme.greenAccent : "#616161"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        FocusFrame {
                            control: genreButton
                            framed: false
                        }
                    }
                }
                contentItem: Item {
                    Icon {
                        id: categoryIcon
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        name: "category"
                        size: 22
                    }
                    Text {
                        objectName: "genreName"
                        anchors.left: categoryIcon.right
                        anchors.right: dropIcon.left
                        anchors.margins: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: movieModel.genreName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: "white"
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                    }
                    Icon {
                        id: dropIcon
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow-drop-down"
                        size: 24
                    }
                }
            }

            MovieTopButton {
                id: favouriteButton
                objectName: "favouriteButton"
                width: implicitWidth
                height: 50
                text: "Favourite"
                iconName: "heart"
                onClicked: App.openMovieFavourite()
            }
            MovieTopButton {
                id: adultButton
                objectName: "adultButton"
                width: implicitWidth
                height: 50
                text: "18+"
                iconName: "age18"
                onClicked: root._showPinDialog()
            }
        }
    }

    MovieGrid {
        id: movieGrid
        x: 12
        anchors.top: topRow.bottom
        anchors.topMargin: 15
        anchors.bottom: parent.bottom
        width: root.width - 24
        screenModel: movieModel
        screen: root
        firstFocus: true
        firstRowExit: searchFrame
        onLoadMore: (page) => movieModel.loadMore(page)
        onBack: root.StackView.view.pop()
    }

    GenreDialog {
        id: genreDialog
        genres: movieModel.genres
        selectedId: movieModel.selectedGenreId
        onChosen: (id) => {
            searchField.clear()
            movieModel.chooseGenre(id)
        }
    }

    MoviePinDialog {
        id: pinDialog
        onEdited: (text) => {
            const check = movieModel.checkAdultPin(text)
            if (check === MovieScreenModel.Incomplete)
                return
            close()
            if (check === MovieScreenModel.Correct)
                App.openAdultView()
            else
                App.showAlertToast("Incorrect PIN")
        }
    }
}
