// The keyboard mechanism on a real Qt Quick window: arrows move the focus to the nearest
// control that way and scroll it into view, only keys nobody consumed count, a dialog is
// its own world, and Enter, Back and media keys become actions.
#include "input/FocusNavigator.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QQmlExtensionPlugin>
#include <QTest>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

namespace {
// A 3x3 grid of buttons, a button that consumes Right with another beyond it, a scrolling
// list, a text field, a hidden and a disabled button in the way, a grid view of two cards
// with a button left of it, a dialog, and a panel whose parts declare what they do on Navigation.
const QByteArray kFixture = R"(
import QtQuick
import QtQuick.Controls
import Kolmira
Window {
    width: 900; height: 640; visible: true
    property int clicks: 0
    property string lastClicked
    property alias dialog: dialog
    Grid {
        x: 20; y: 20; columns: 3; spacing: 20
        Repeater {
            model: 9
            Button {
                objectName: "b" + index; width: 100; height: 60; text: index
                onClicked: { clicks++; lastClicked = objectName }
            }
        }
    }
    Button { objectName: "greedy"; x: 500; y: 20; width: 100; height: 60; Keys.onRightPressed: {} }
    property int lastKey: 0
    Button {
        objectName: "beyond"; x: 650; y: 20; width: 100; height: 60
        Keys.onPressed: (event) => { lastKey = event.key; event.accepted = false }
    }
    Button { objectName: "hidden"; visible: false; x: 140; y: 250; width: 50; height: 40 }
    Button { objectName: "disabled"; enabled: false; x: 195; y: 250; width: 45; height: 40 }
    Flickable {
        objectName: "list"; x: 20; y: 300; width: 300; height: 200
        contentHeight: column.height; clip: true
        Column {
            id: column; spacing: 10
            Repeater { model: 10; Button { objectName: "row" + index; width: 280; height: 50; text: index } }
        }
    }
    TextField { objectName: "field"; x: 500; y: 300; width: 200; text: "abc" }
    Button { objectName: "toCards"; x: 250; y: 520; width: 100; height: 24 }
    GridView {
        objectName: "cards"; x: 400; y: 520; width: 400; height: 100
        cellWidth: 200; cellHeight: 100; model: 2; interactive: false
        delegate: Item {
            width: 200; height: 100
            Button { objectName: "card" + index; x: 10; width: 180; height: 80 }
        }
    }
    Popup {
        id: dialog; objectName: "dialog"
        modal: true; focus: true; x: 200; y: 150; width: 400; height: 200
        closePolicy: Popup.CloseOnEscape
        Row {
            spacing: 20
            Button { objectName: "yes"; width: 100; height: 50 }
            Button { objectName: "no"; width: 100; height: 50 }
        }
    }
    property alias panel: panel
    property int panelBacks: 0
    property int activations: 0
    property bool takesMoves: true
    property var moves: []
    Popup {
        id: panel; objectName: "panel"
        modal: true; focus: true; x: 200; y: 150; width: 500; height: 200
        closePolicy: Popup.CloseOnEscape
        Navigation.onBack: panelBacks++
        Row {
            spacing: 20
            Item {
                objectName: "frame"; width: 100; height: 50; activeFocusOnTab: true
                Navigation.onActivated: activations++
            }
            Row {
                spacing: 20
                Navigation.onMove: (event) => {
                    moves = moves.concat([event.action])
                    event.accepted = takesMoves
                }
                Button { objectName: "m1"; width: 100; height: 50 }
                Button { objectName: "m2"; width: 100; height: 50 }
            }
        }
    }
}
)";
} // namespace

class TestFocusNavigator : public QObject
{
    Q_OBJECT
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    FocusNavigator *navigator = nullptr;

    // Searched in the visual tree: items made by a Repeater have no QObject parent.
    QQuickItem *item(const char *name, QQuickItem *root = nullptr)
    {
        for (QQuickItem *child : (root ? root : window->contentItem())->childItems()) {
            if (child->objectName() == QLatin1String(name))
                return child;
            if (QQuickItem *found = item(name, child))
                return found;
        }
        return nullptr;
    }
    QString focused()
    {
        QQuickItem *item = window->activeFocusItem();
        return item ? item->objectName() : QString();
    }
    void press(int key) { QTest::keyClick(window.get(), Qt::Key(key)); }

private slots:
    void initTestCase() { QQuickStyle::setStyle("Basic"); }
    void init()
    {
        QQmlComponent component(&engine);
        component.setData(kFixture, QUrl("qrc:/fixture.qml"));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        navigator = new FocusNavigator(window.get());
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void arrowsMoveToTheNearestControl_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("right in a row") << "b0" << int(Qt::Key_Right) << "b1";
        QTest::newRow("down in a column") << "b1" << int(Qt::Key_Down) << "b4";
        QTest::newRow("left") << "b4" << int(Qt::Key_Left) << "b3";
        QTest::newRow("up") << "b3" << int(Qt::Key_Up) << "b0";
        QTest::newRow("nothing left of the edge") << "b0" << int(Qt::Key_Left) << "b0";
        QTest::newRow("out of the grid") << "b2" << int(Qt::Key_Right) << "greedy";
        QTest::newRow("hidden and disabled are skipped") << "b7" << int(Qt::Key_Down) << "row0";
        QTest::newRow("into a list") << "b6" << int(Qt::Key_Down) << "row0";
        QTest::newRow("beside, not below") << "row0" << int(Qt::Key_Right) << "field";
    }
    void arrowsMoveToTheNearestControl()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        item(qPrintable(from))->forceActiveFocus();
        press(key);
        QCOMPARE(focused(), to);
    }

    // What the focus aims at while a grid fills: a card still entering (scaled down, its
    // rectangle now beside the beam) counts where it will rest, and a delegate the view is
    // still building, waiting at the view's origin, is no place to go.
    void cardsCountWhereTheyRest_data()
    {
        QTest::addColumn<bool>("entering");
        QTest::addColumn<bool>("unplaced");
        QTest::newRow("a card entering") << true << false;
        QTest::newRow("a delegate not placed yet") << false << true;
        QTest::newRow("both") << true << true;
    }
    void cardsCountWhereTheyRest()
    {
        QFETCH(bool, entering);
        QFETCH(bool, unplaced);
        QQuickItem *grid = item("cards");
        QTRY_VERIFY(item("card1", grid));
        if (entering)
            item("card0", grid)->setScale(0.3);
        std::unique_ptr<QQuickItem> stray;
        if (unplaced) {
            QQmlComponent component(&engine);
            component.setData("import QtQuick.Controls\nButton { width: 180; height: 80 }", QUrl());
            stray.reset(qobject_cast<QQuickItem *>(component.create()));
            QVERIFY2(stray, qPrintable(component.errorString()));
            stray->setParentItem(grid->property("contentItem").value<QQuickItem *>());
        }
        item("toCards")->forceActiveFocus();
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("card0"));
    }

    void consumedKeysAreLeftAlone()
    {
        item("greedy")->forceActiveFocus();
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("greedy"));
        // A text field keeps Left and Right for its cursor.
        item("field")->forceActiveFocus();
        item("field")->setProperty("cursorPosition", 1);
        press(Qt::Key_Left);
        QCOMPARE(focused(), QString("field"));
        QCOMPARE(item("field")->property("cursorPosition").toInt(), 0);
    }

    void withoutFocusTheFirstControlIsEntered()
    {
        window->contentItem()->forceActiveFocus();
        press(Qt::Key_Down);
        QCOMPARE(focused(), QString("b0"));
    }

    void focusScrollsIntoView()
    {
        QQuickItem *list = item("list");
        item("row0")->forceActiveFocus();
        for (int i = 0; i < 6; ++i)
            press(Qt::Key_Down);
        QCOMPARE(focused(), QString("row6"));
        const QRectF shown = item("row6")->mapRectToItem(list, QRectF(0, 0, 280, 50));
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= list->height(), qPrintable(QString::number(shown.top())));
        QVERIFY(list->property("contentY").toReal() > 0);
        for (int i = 0; i < 6; ++i)
            press(Qt::Key_Up);
        QCOMPARE(focused(), QString("row0"));
        QCOMPARE(list->property("contentY").toReal(), 0.0);
    }

    void activateKeysClickTheFocusedControl()
    {
        item("b4")->forceActiveFocus();
        press(Qt::Key_Return);
        press(Qt::Key_Enter);
        press(Qt::Key_Space); // handled by the button itself
        QCOMPARE(window->property("clicks").toInt(), 3);
        QCOMPARE(window->property("lastClicked").toString(), QString("b4"));
    }

    void backKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("back");
        QTest::newRow("escape") << "b0" << int(Qt::Key_Escape) << true;
        QTest::newRow("remote back") << "b0" << int(Qt::Key_Back) << true;
        QTest::newRow("backspace on a button") << "b0" << int(Qt::Key_Backspace) << true;
        QTest::newRow("backspace in a text field") << "field" << int(Qt::Key_Backspace) << false;
    }
    void backKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, back);
        QSignalSpy backs(navigator, &FocusNavigator::backRequested);
        item(qPrintable(focus))->forceActiveFocus();
        item("field")->setProperty("cursorPosition", 3);
        press(key);
        QCOMPARE(backs.count(), back ? 1 : 0);
        QCOMPARE(item("field")->property("text").toString(), QString(back ? "abc" : "ab"));
    }

    void aDialogIsItsOwnScope()
    {
        QSignalSpy backs(navigator, &FocusNavigator::backRequested);
        QObject *dialog = window->property("dialog").value<QObject *>();
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        press(Qt::Key_Right); // enters the dialog at its first control
        QCOMPARE(focused(), QString("yes"));
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("no"));
        press(Qt::Key_Down); // the screen beneath is out of reach
        QCOMPARE(focused(), QString("no"));

        dialog->setProperty("closePolicy", 0); // NoAutoClose: Back does nothing
        press(Qt::Key_Escape);
        QVERIFY(dialog->property("visible").toBool());
        dialog->setProperty("closePolicy", 0x10); // CloseOnEscape
        press(Qt::Key_Back);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(backs.count(), 0);
    }

    // The focused control gets them, and nobody takes them (the system's volume keys).
    void keysOfNoMeaningHerePassOn_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("a key nobody knows") << int(Qt::Key_F5);
        QTest::newRow("volume up") << int(Qt::Key_VolumeUp);
        QTest::newRow("mute") << int(Qt::Key_VolumeMute);
        QTest::newRow("play") << int(Qt::Key_MediaPlay);
        QTest::newRow("channel up") << int(Qt::Key_ChannelUp);
        QTest::newRow("menu") << int(Qt::Key_Menu);
    }
    void keysOfNoMeaningHerePassOn()
    {
        QFETCH(int, key);
        item("beyond")->forceActiveFocus();
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
        QCOMPARE(window->property("lastKey").toInt(), key);
        QVERIFY(!event.isAccepted());
    }

    // Enter activates our own frame, an arrow goes first to the part that takes arrows (and
    // on when it declines), and Back goes to the dialog that uses it, which stays open.
    void navigationHandlersGetTheirKeys()
    {
        QSignalSpy backs(navigator, &FocusNavigator::backRequested);
        QObject *panel = window->property("panel").value<QObject *>();
        QMetaObject::invokeMethod(panel, "open");
        QTRY_VERIFY(panel->property("opened").toBool());
        item("frame", panel->property("contentItem").value<QQuickItem *>())->forceActiveFocus();
        press(Qt::Key_Return);
        press(Qt::Key_Space);
        QCOMPARE(window->property("activations").toInt(), 2);

        press(Qt::Key_Right); // the frame is not inside the part that takes arrows
        QCOMPARE(focused(), QString("m1"));
        QCOMPARE(window->property("moves").toList(), QVariantList());
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("m1"));
        window->setProperty("takesMoves", false);
        press(Qt::Key_Right);
        QCOMPARE(focused(), QString("m2"));
        const QVariantList right{int(Input::Action::Right)};
        QCOMPARE(window->property("moves").toList(), right + right);
        press(Qt::Key_Return); // a button is clicked, not offered as a frame
        QCOMPARE(window->property("activations").toInt(), 2);

        press(Qt::Key_Escape);
        QCOMPARE(window->property("panelBacks").toInt(), 1);
        QTest::qWait(50);
        QVERIFY(panel->property("visible").toBool());
        QCOMPARE(backs.count(), 0);
    }

    // The current screen's part of Back: its own use of it first, then whether it lets Back
    // leave it.
    void screenKeeps_data()
    {
        QTest::addColumn<QByteArray>("declared");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<int>("handled");
        QTest::newRow("nothing declared") << QByteArray() << false << 0;
        QTest::newRow("allowBack false") << QByteArray("Navigation.allowBack: false") << true << 0;
        QTest::newRow("allowBack true") << QByteArray("Navigation.allowBack: true") << false << 0;
        QTest::newRow("onBack takes it") << QByteArray("Navigation.onBack: handled++") << true << 1;
        QTest::newRow("onBack declines") << QByteArray(
            "Navigation.onBack: (event) => { handled++; event.accepted = false }")
                                         << false << 1;
    }
    void screenKeeps()
    {
        QFETCH(QByteArray, declared);
        QFETCH(bool, keeps);
        QFETCH(int, handled);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kolmira\nItem { property int handled: 0\n" + declared + "\n}",
                          QUrl("qrc:/screen.qml"));
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(navigator->screenKeeps(qobject_cast<QQuickItem *>(screen.get())), keeps);
        QCOMPARE(screen->property("handled").toInt(), handled);
    }

    void mediaKeysAreAnnounced()
    {
        QSignalSpy actions(navigator, &FocusNavigator::mediaAction);
        item("b0")->forceActiveFocus();
        // QTest cannot type media keys; they arrive at the window like any other key.
        for (const int key : {Qt::Key_MediaTogglePlayPause, Qt::Key_MediaStop}) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &event);
        }
        QCOMPARE(actions.count(), 2);
        QCOMPARE(actions.at(0).at(0).value<Input::Action>(), Input::Action::PlayPause);
        QCOMPARE(actions.at(1).at(0).value<Input::Action>(), Input::Action::Stop);
    }
};

QTEST_MAIN(TestFocusNavigator)
#include "tst_focus_navigator.moc"
