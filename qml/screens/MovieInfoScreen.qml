pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kolmira

// One movie: cover and poster, name and facts, the description, and the actions Play
// (sources, then the content gate), Trailer, Favourite and Details. No key code of its
// own: arrows move the focus between the back button and the actions, Enter activates,
// Back leaves. Nothing is focused when the screen opens.
// The linter of Qt 6.4 knows no 64-bit integer type: it cannot type the id alias.
FocusScope { // qmllint disable alias
    id: root
    objectName: "MovieInfoScreen"
    property alias contentId: movieModel.contentId

    MovieInfoScreenModel {
        id: movieModel
        objectName: "movieModel"
        onSourcesReady: root.showSources()
    }
    Component.onCompleted: movieModel.start()

    DiagonalGradient {
        anchors.fill: parent
        from: "black"
        to: "#2a0d3d"
    }

    MovieInfoPlaceholder {
        objectName: "placeholder"
        anchors.fill: parent
        visible: movieModel.loading
    }

    Item {
        id: shown
        objectName: "details"
        anchors.fill: parent
        visible: !movieModel.loading

        MovieInfoHeader {
            id: header
            width: parent.width
            movie: movieModel
            screenSize: Qt.size(root.width, root.height)
        }

        ColumnLayout {
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 32
            anchors.topMargin: 24
            spacing: 20

            MovieInfoFacts {
                Layout.fillWidth: true
                Layout.fillHeight: true
                movie: movieModel
                screenSize: Qt.size(root.width, root.height)
            }
            MovieInfoActions {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: 70
                movie: movieModel
                onDetailsRequested: detailsDialog.open()
            }
        }
    }

    AbstractButton {
        id: back
        objectName: "backButton"
        x: 8
        y: 8
        width: 48
        height: 48
        background: Rectangle {
            radius: width / 2
            color: back.activeFocus ? Qt.rgba(0, 0, 0, 0.85) : back.hovered ? Qt.rgba(0.2, 0.2, 0.2, 0.7) : Qt.rgba(0, 0, 0, 0.6)
            Behavior on color { ColorAnimation { duration: Theme.focusMs } }
            FocusFrame {
                control: back
                inset: 0
                radius: width / 2
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "back"
                size: 26
            }
        }
        onClicked: root.StackView.view.pop()
    }

    NoticeDialog {
        id: detailsDialog
        objectName: "detailsDialog"
        title: "Description"
        titleColour: "white"
        text: movieModel.description
        boxSize: Qt.size(Math.min(720, root.width * 0.6), Math.min(360, root.height * 0.5))
        firstFocus: closeDetails
        closePolicy: Popup.CloseOnEscape
        DialogTextButton {
            id: closeDetails
            objectName: "closeButton"
            text: "Close"
            onClicked: detailsDialog.close()
        }
    }

    Component {
        id: sourcesDialog
        MovieSourcesDialog {
            screen: root
            sources: movieModel.sources
            onChosen: index => movieModel.chooseSource(index)
            onFinished: destroy()
        }
    }
    function showSources() {
        (sourcesDialog.createObject(root) as MovieSourcesDialog).open()
    }
}
