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

// Provokes errors in QML and in a slot, and checks what reaches the log. Each test starts a
// LogCapture before raising its error, lets the event loop run, then has globalErrors() pick out
// the prefixed lines and compares their exact number. The slot case throws through Qt's event
// dispatch, so it relies on the application object that main() creates.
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
        // indexOf() gives -1 when nothing matches, which would pass the order check alone; hence
        // the test for >= 0.
        QVERIFY(detailed >= 0 && detailed < log.lines().indexOf(line));
        QTRY_VERIFY(item->property("ticks").toInt() > 3);
    }

    // Only an error the program's code raised is a global error; the toolkit's other
    // warnings (a picture that does not load) are ordinary lines.
    void onlyErrorsOfTheProgramsCodeAreGlobal_data()
    {
        QTest::addColumn<QByteArray>("body"); // inside an Item
        QTest::addColumn<QString>("detail");  // what the detailed line says
        QTest::addColumn<bool>("global");
        QTest::newRow("a call of undefined in a handler")
            << QByteArray("Component.onCompleted: { const none = undefined; none.call() }") << "TypeError" << true;
        QTest::newRow("a name not found in a binding")
            << QByteArray("property int n: noSuchName + 1") << "ReferenceError: noSuchName" << true;
        QTest::newRow("a picture that is not there")
            << QByteArray("Image { source: \"file:///nonexistent/poster.png\" }") << "Cannot open" << false;
    }
    void onlyErrorsOfTheProgramsCodeAreGlobal()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, detail);
        QFETCH(bool, global);
        QQmlEngine engine;
        prepareEngine(engine);
        LogCapture log;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem {\n" + body + "\n}\n", QUrl("qrc:/screen.qml"));
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        // QStringList::indexOf() needs the expression to match the whole line, hence the closing
        // ".*".
        QTRY_VERIFY(log.lines().indexOf(QRegularExpression("qrc:/screen.qml:3.*" + detail + ".*")) >= 0);
        // Leaves time for a global line that comes late: the picture row expects none, so it has
        // no line to wait for.
        QTest::qWait(50);
        QCOMPARE(globalErrors(log).size(), global ? 1 : 0);
    }

    void exceptionsInSlotsAreLoggedAndTheProgramGoesOn()
    {
        Thrower thrower;
        LogCapture log;
        // Queued, so the exception leaves the slot inside the event loop that QTRY_COMPARE runs,
        // not inside this function.
        QTimer::singleShot(0, &thrower, &Thrower::fail);
        QTRY_COMPARE(globalErrors(log).size(), 1);
        const QString line = globalErrors(log).constFirst();
        QVERIFY2(line.startsWith("[GlobalError] exception: the slot failed, stack: "), qPrintable(line));
        // Longer than the bare prefix, so some stack text follows.
        QVERIFY(line.size() > QString("[GlobalError] exception: the slot failed, stack: ").size());
        bool later = false;
        // A timer that still fires after the throw shows that the event loop survived.
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
    }
};

int main(int argc, char **argv)
{
    // Written out because QTEST_MAIN would create a plain Qt application instead of this class.
    GuardedApplication application(argc, argv);
    TestGlobalError test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_global_error.moc"
