#include "platform/Keychain.h"
#include "store/SecureStore.h"
#include "store/StoreKey.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QCoroTask>

using namespace std::chrono_literals;

// A session bus that accepts the connection and then never says a word: QtKeychain blocks
// in its connection set-up, and only our own time-out gets the store opened. A process of
// its own, because the D-Bus connection is set up once per process.
class TestSilentKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString socket = m_dir.filePath(QStringLiteral("silent-bus"));
        QVERIFY(m_silentBus.listen(socket));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));
    }

    void keychainCallEndsAtItsTimeout()
    {
        QElapsedTimer clock;
        clock.start();
        const KeychainReply reply = QCoro::waitFor(
            readKeychainSecret(QStringLiteral("kolmira-test"), QStringLiteral("entry"), 300ms));
        QCOMPARE(reply.status, KeychainReply::Failed);
        QCOMPARE(reply.error, QStringLiteral("no answer within 300 ms"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void storeOpensOnKeyFileWithoutWaitingForTheBus()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("data/kolmira"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                            "^Secure store: OS keychain not available \\(no answer within "
                                            "1500 ms\\); key kept in the owner-only file ")));
        QElapsedTimer clock;
        clock.start();
        SecureStore store(dataDir);
        QCoro::waitFor(store.open());
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("open() took %1 ms").arg(clock.elapsed())));
        QVERIFY(QFile::exists(keyFilePath(dataDir)));

        store.setValue(QStringLiteral("api_token"), QStringLiteral("t"));
        QCoro::waitFor(store.flush());
        QVERIFY(QFile::exists(sealedFilePath(dataDir)));
    }

    void cleanupTestCase()
    {
        // Lets the stuck keychain thread see the connection drop.
        m_silentBus.close();
    }

private:
    QTemporaryDir m_dir;
    QLocalServer m_silentBus;
};

QTEST_GUILESS_MAIN(TestSilentKeychain)
#include "tst_secure_store_silent_keychain.moc"
