// Errors the toolkit catches, QML's and exceptions escaping event handlers alike, end in
// one "[GlobalError] exception: ..., stack: ..." line and the program goes on.
#include "LogCapture.h"
#include "start/EngineSetup.h"
#include "start/GlobalErrorHook.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class Thrower : public QObject
{
    Q_OBJECT
public slots:
    void fail() { throw std::runtime_error("the slot failed"); }
};

class TestGlobalError : public QObject
{
    Q_OBJECT

    static QStringList globalErrors(const LogCapture &log)
    {
        QStringList lines;
        for (const QString &line : log.lines())
            if (line.startsWith("[GlobalError] exception: "))
                lines << line;
        return lines;
    }

private slots:
    void qmlErrorsAreLoggedAndTheProgramGoesOn()
    {
        QQmlEngine engine;
        prepareEngine(engine);
        LogCapture log;
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
Item {
    property int ticks: 0
    Component.onCompleted: { throw new Error("building broke") }
    Timer { interval: 10; running: true; repeat: true; onTriggered: parent.ticks++ }
}
)",
                          QUrl("qrc:/broken.qml"));
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QTRY_COMPARE(globalErrors(log).size(), 1);
        const QString line = globalErrors(log).constFirst();
        QVERIFY2(line.contains("building broke") && line.contains(", stack: qrc:/broken.qml:5"), qPrintable(line));
        // The detailed form comes first.
        const int detailed = log.lines().indexOf(QRegularExpression("^qrc:/broken.qml:5.*building broke.*"));
        QVERIFY(detailed >= 0 && detailed < log.lines().indexOf(line));
        QTRY_VERIFY(item->property("ticks").toInt() > 3);
    }

    void exceptionsInSlotsAreLoggedAndTheProgramGoesOn()
    {
        Thrower thrower;
        LogCapture log;
        QTimer::singleShot(0, &thrower, &Thrower::fail);
        QTRY_COMPARE(globalErrors(log).size(), 1);
        const QString line = globalErrors(log).constFirst();
        QVERIFY2(line.startsWith("[GlobalError] exception: the slot failed, stack: "), qPrintable(line));
        QVERIFY(line.size() > QString("[GlobalError] exception: the slot failed, stack: ").size());
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
    }
};

int main(int argc, char **argv)
{
    GuardedApplication application(argc, argv);
    TestGlobalError test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_global_error.moc"
