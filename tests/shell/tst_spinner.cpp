// A spinner with a delay shows its arc only once a wait has lasted that long: a short wait
// shows nothing, and every new wait starts the count again.
#include "start/EngineSetup.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

namespace {
const QByteArray kFixture = R"(
import QtQuick
import Kolmira
Window {
    id: screen
    width: 200; height: 200; visible: true
    property bool waiting: false
    property int delay: 300
    Spinner { objectName: "spinner"; visible: screen.waiting; delay: screen.delay }
}
)";
} // namespace

class TestSpinner : public QObject
{
    Q_OBJECT

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *arc = nullptr;

    void setWaiting(bool waiting) { window->setProperty("waiting", waiting); }

private slots:
    void initTestCase() { prepareEngine(engine); }
    void init()
    {
        QQmlComponent component(&engine);
        component.setData(kFixture, QUrl("qrc:/fixture.qml"));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        arc = window->findChild<QQuickItem *>("spinnerArc");
        QVERIFY(arc);
    }
    void cleanup() { window.reset(); }

    void arcShowsOnlyOnceTheWaitLastedTheDelay()
    {
        QElapsedTimer clock;
        clock.start();
        setWaiting(true);
        QVERIFY(!arc->isVisible());
        QTRY_VERIFY(arc->isVisible());
        QCOMPARE_GE(clock.elapsed(), 250);

        // A new wait counts from its own start.
        setWaiting(false);
        QVERIFY(!arc->isVisible());
        setWaiting(true);
        QVERIFY(!arc->isVisible());
        QTest::qWait(150);
        QVERIFY(!arc->isVisible());
        QTRY_VERIFY(arc->isVisible());
    }

    void withoutADelayTheArcShowsAtOnce()
    {
        window->setProperty("delay", 0);
        setWaiting(true);
        QVERIFY(arc->isVisible());
    }
};

QTEST_MAIN(TestSpinner)

#include "tst_spinner.moc"
