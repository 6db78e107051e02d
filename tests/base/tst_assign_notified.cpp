#include "base/AssignNotified.h"

#include <QSignalSpy>
#include <QTest>

// A notified property of each kind the program has: a plain signal and one that carries
// the new value.
class Notified : public QObject
{
    Q_OBJECT
public:
    QString name;
    double position = 0;

    bool setName(const QString &value) { return assignNotified(name, value, this, &Notified::nameChanged); }
    bool setPosition(double value) { return assignNotified(position, value, this, &Notified::positionChanged); }

signals:
    void nameChanged();
    void positionChanged(double position);
};

class TestAssignNotified : public QObject
{
    Q_OBJECT
private slots:
    // Only a change notifies, once, and says so; an equal value neither notifies nor writes.
    void notifiesOnlyOnChange()
    {
        Notified object;
        QSignalSpy named(&object, &Notified::nameChanged);
        QVERIFY(object.setName(QStringLiteral("a")));
        QCOMPARE(object.name, QStringLiteral("a"));
        QCOMPARE(named.count(), 1);
        QVERIFY(!object.setName(QStringLiteral("a")));
        QCOMPARE(named.count(), 1);
        QVERIFY(object.setName(QString()));
        QCOMPARE(object.name, QString());
        QCOMPARE(named.count(), 2);
    }

    // A signal with a parameter gets the value just stored.
    void passesTheNewValue()
    {
        Notified object;
        QSignalSpy moved(&object, &Notified::positionChanged);
        QVERIFY(!object.setPosition(0));
        QVERIFY(object.setPosition(2.5));
        QVERIFY(object.setPosition(-1));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.at(0).at(0).toDouble(), 2.5);
        QCOMPARE(moved.at(1).at(0).toDouble(), -1.0);
    }
};

QTEST_GUILESS_MAIN(TestAssignNotified)
#include "tst_assign_notified.moc"
