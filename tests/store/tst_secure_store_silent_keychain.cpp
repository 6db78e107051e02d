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
// in its connection set-up, and only our own time-out gets the store opened (on a key file of
// its own, or on none when the keychain holds the key of a store already there). A process of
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
        const KeychainReply reply
            = QCoro::waitFor(readKeychainSecret(QStringLiteral("kolmira-test"), QStringLiteral("entry"), 300ms));
        QCOMPARE(reply.status, KeychainReply::Failed);
        QCOMPARE(reply.error, QStringLiteral("no answer within 300 ms"));
        // Ended by its own time-out, not by the bus's (25 s); room for a loaded machine.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void storeOpensOnKeyFileWithoutWaitingForTheBus()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("data/kolmira"));
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(QStringLiteral("^Secure store: OS keychain not available \\(no answer within "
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

    // A store sealed with the keychain's key (no key file) while the keychain does not
    // answer: the key is not lost, so no key file takes its place and the store stays as it
    // is; the session runs on values in memory.
    void storeSealedWithTheKeychainsKeyIsLeftAlone()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("sealed/kolmira"));
        QVERIFY(QDir().mkpath(dataDir));
        const QByteArray sealed = QByteArrayLiteral("KLMSS\x01") + QByteArray(80, '\x5a');
        {
            QFile file(sealedFilePath(dataDir));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(sealed), sealed.size());
        }
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^Secure store: the OS keychain holds the key of the existing store "
                                              "but cannot be used now \\(no answer within 1500 ms\\)")));
        QElapsedTimer clock;
        clock.start();
        {
            SecureStore store(dataDir);
            QCoro::waitFor(store.open());
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("open() took %1 ms").arg(clock.elapsed())));
            store.setValue(QStringLiteral("api_token"), QStringLiteral("t"));
            QCOMPARE(store.value(QStringLiteral("api_token")), QStringLiteral("t"));
            QCoro::waitFor(store.flush());
        }
        QCOMPARE(QDir(dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("secure-store.bin")});
        QFile file(sealedFilePath(dataDir));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), sealed);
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
