#include "start/LogFile.h"
#include "platform/Folders.h"
#include "store/SealedFile.h"
#include "store/SecureStore.h"
#include "store/StoreKey.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <QCoroTask>

#include <functional>
#include <memory>

#include <QRandomGenerator>

#include <sodium.h>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// Damage done to a file of the data folder between two runs.
using Damage = std::function<QByteArray(QByteArray)>;
// Lets QtTest carry the type through addColumn() and QFETCH, which pass values as QVariant.
Q_DECLARE_METATYPE(Damage)

namespace {
// Declared early because the signatures in Obstacle name it; a reference needs no full type.
struct FakeKeychain;
}
// What keeps a store from being read for a while (`apply`, false when it cannot be set up
// here), and its end (`lift`).
struct Obstacle {
    // A false result makes the test skip the row instead of failing it.
    std::function<bool(const QString &dataDir, FakeKeychain &keychain)> apply;
    std::function<void(const QString &dataDir, FakeKeychain &keychain)> lift;
};
Q_DECLARE_METATYPE(Obstacle)

#ifdef Q_OS_LINUX
// Every fsync() of this process, by the path of what it synced: this program's own fsync
// takes the C library's place and passes each call on.
namespace {
// Guards syncedPaths, since fsync() may be called from a worker thread while a test reads the
// list.
QMutex syncedMutex;
QStringList syncedPaths;
} // namespace

// C linkage gives this function the plain symbol name, without which it would not stand in for the
// library's fsync.
extern "C" int fsync(int fd)
{
    // RTLD_NEXT finds the definition that comes after this one in the search order; calling
    // fsync() by name here would recurse without end.
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    // The link in /proc names the file as it is called at this moment, so a file renamed later
    // stays recorded under its earlier name.
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    {
        // The lock ends with the inner scope, so a slow disk does not hold up other threads. The
        // path is recorded before the real call and whatever its result.
        const QMutexLocker lock(&syncedMutex);
        syncedPaths.append(path);
    }
    return next(fd);
}
#endif

namespace {

// waitFor() spins an event loop until open() has finished, so callers get a store that is past
// loading. Without a second argument the real system keychain is asked.
std::unique_ptr<SecureStore> openStore(const QString &dataDir, KeychainAccess keychain = KeychainAccess::system())
{
    auto store = std::make_unique<SecureStore>(dataDir, std::move(keychain));
    QCoro::waitFor(store->open());
    return store;
}

void flush(SecureStore &store) { QCoro::waitFor(store.flush()); }

// A file that cannot be opened and an empty one both give an empty array, so callers that care
// check for existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The checks return from this helper alone: a failure marks the test as failed, but the caller's
// next line still runs.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}

// Wraps a ready reply in a task. The reply is taken by value, so it lives in the coroutine's own
// frame and does not depend on the caller's temporary.
QCoro::Task<KeychainReply> answer(KeychainReply reply) { co_return reply; }

// Plays the OS keychain for the key-source rules; the real one is reached in the tests that
// run without a session bus or against one that never answers.
struct FakeKeychain {
    // When false, both reads and writes fail, whatever the other fields say.
    bool reachable = true;
    // When false, writes alone fail; reads still answer.
    bool writable = true;
    // No value means the keychain answers NotFound, which is a different reply from Failed.
    std::optional<QByteArray> entry;
    // Counts attempts, the failed ones included, as does the write counter below.
    int reads = 0;
    int writes = 0;

    // Both functions capture this object, so it must outlive the stores that use them. In return,
    // a test can change the fields afterwards and an access already handed out follows.
    KeychainAccess access()
    {
        return {[this] {
                    ++reads;
                    // Checked before the entry: an unreachable keychain must answer Failed even
                    // when it holds a key, because "cannot say" and "has none" lead to different
                    // choices.
                    if (!reachable)
                        return answer({KeychainReply::Failed, {}, QStringLiteral("no keychain")});
                    if (!entry)
                        return answer({KeychainReply::NotFound, {}, {}});
                    return answer({KeychainReply::Ok, *entry, {}});
                },
                [this](QByteArray key) {
                    ++writes;
                    if (!reachable || !writable)
                        return answer({KeychainReply::Failed, {}, QStringLiteral("refused")});
                    entry = key;
                    return answer({KeychainReply::Ok, {}, {}});
                }};
    }
};

// Each entry of a folder with its bytes ("<folder>" for a folder), to see that nothing changed.
QMap<QString, QByteArray> contentsOf(const QString &dir)
{
    // Looks at one level only. A folder is recorded by a marker instead of its contents, so
    // swapping a file for a folder shows up as a change.
    QMap<QString, QByteArray> contents;
    for (const QFileInfo &entry :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        contents.insert(entry.fileName(), entry.isDir() ? QByteArray("<folder>") : readAll(entry.filePath()));
    return contents;
}

// A folder in the file's place: it exists and cannot be opened as a file, for root too.
Obstacle folderInPlaceOf(const QString &fileName)
{
    // The name is captured by value because these functions are stored in a data row and run long
    // after this call has returned. The original is kept under a ".kept" name so that it can be
    // put back byte for byte.
    return {[fileName](const QString &dataDir, FakeKeychain &) {
                const QString path = dataDir + QLatin1Char('/') + fileName;
                return QFile::rename(path, path + QStringLiteral(".kept")) && QDir().mkdir(path);
            },
            [fileName](const QString &dataDir, FakeKeychain &) {
                const QString path = dataDir + QLatin1Char('/') + fileName;
                // rmdir() refuses a folder that is not empty, so this also fails if the store left
                // something inside.
                QVERIFY(QDir().rmdir(path));
                QVERIFY(QFile::rename(path + QStringLiteral(".kept"), path));
            }};
}

// Not readable by its owner. Root reads it anyway: such a row is skipped there.
Obstacle noPermissionOn(const QString &fileName)
{
    return {[fileName](const QString &dataDir, FakeKeychain &) {
                QFile file(dataDir + QLatin1Char('/') + fileName);
                return file.setPermissions({}) && !file.open(QIODevice::ReadOnly);
            },
            [fileName](const QString &dataDir, FakeKeychain &) {
                QVERIFY(QFile::setPermissions(dataDir + QLatin1Char('/') + fileName,
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            }};
}

#ifdef Q_OS_LINUX
// Where `pattern` lies in this process's readable memory outside mappings that are locked and
// left out of core dumps ("lo" and "dd" in /proc/self/smaps), as "address (mapping)" texts.
// (Under AddressSanitizer, whose mlock() does nothing, left out of core dumps only.)
// The scan's own buffer is a mapping of its own, skipped.
QStringList copiesOutsideGuardedMemory(QByteArrayView pattern)
{
    constexpr qsizetype chunk = 4 * 1024 * 1024;
    void *buffer = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (buffer == MAP_FAILED)
        return {QStringLiteral("no buffer for the scan")};
    const auto bufferStart = reinterpret_cast<quintptr>(buffer);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile mem(QStringLiteral("/proc/self/mem"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text) || !mem.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {QStringLiteral("no /proc/self")};
    struct Mapping {
        quintptr start, end;
        bool readable;
        QString name;
        QByteArray flags;
    };
    QList<Mapping> mappings;
    const QRegularExpression header(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) (\\S+) \\S+ \\S+ \\S+\\s*(.*)$"));
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const auto match = header.match(QString::fromLatin1(line));
        if (match.hasMatch())
            mappings.append({match.captured(1).toULongLong(nullptr, 16),
                             match.captured(2).toULongLong(nullptr, 16),
                             match.captured(3).startsWith(u'r'),
                             match.captured(4),
                             {}});
        else if (line.startsWith("VmFlags:") && !mappings.isEmpty())
            mappings.last().flags = line.mid(8) + ' ';
    }
    QStringList found;
    for (const Mapping &m : std::as_const(mappings)) {
        // Unreadable, the kernel's, the scan's own, or a sanitizer's reserve of terabytes.
        if (!m.readable || m.name.startsWith(u"[v") || m.start == bufferStart || m.end - m.start > (1ull << 30))
            continue;
#ifdef __SANITIZE_ADDRESS__
        const bool locked = true; // AddressSanitizer turns mlock() into a no-op
#else
        const bool locked = m.flags.contains(" lo ");
#endif
        const bool guarded = locked && m.flags.contains(" dd ");
        for (quintptr at = m.start; at < m.end; at += chunk - pattern.size()) {
            const qint64 size = qint64(std::min<quintptr>(chunk, m.end - at));
            if (!mem.seek(qint64(at)))
                break;
            const qint64 read = mem.read(static_cast<char *>(buffer), size);
            if (read <= 0)
                break;
            const QByteArrayView data(static_cast<const char *>(buffer), read);
            for (qsizetype hit = data.indexOf(pattern); hit >= 0; hit = data.indexOf(pattern, hit + 1))
                if (!guarded)
                    found.append(QStringLiteral("0x%1 (%2)").arg(at + hit, 0, 16).arg(m.name));
            if (read < size)
                break;
        }
    }
    std::memset(buffer, 0, chunk);
    munmap(buffer, chunk);
    found.removeDuplicates();
    return found;
}
#endif

// A Qt message handler is a plain function pointer without state, so the captured lines have to
// live at namespace scope.
QStringList capturedLog;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message) { capturedLog.append(message); }

} // namespace

class TestSecureStore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase() once, then init() before each test or row. A slot ending in
    // _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();

    void roundTripSurvivesRestart();
    void writingNoValueRemovesTheKey();
    void pendingWritesCompleteOnDestruction();
    void writesDuringOpenWinOverLoadedValues();
    void unreadableFileReadsEmptyAndIsSetAside_data();
    void unreadableFileReadsEmptyAndIsSetAside();
    void withoutKeychainFallsBackQuicklyToOwnerOnlyKeyFile();
    void keySource_data();
    void keySource();
    void storeThatCannotBeReadNowIsLeftAlone_data();
    void storeThatCannotBeReadNowIsLeftAlone();
    void newKeyFileIsOnTheDiskBeforeUse();
    void storeOfTheFirstFormatIsRead();
    void keyAndValuesLiveInGuardedMemoryOnly();
    void noSecretInClearInAnyFileOrLogLine();

private:
    QTemporaryDir m_dir;
    QString m_dataDir;
    int m_case = 0;
};

void TestSecureStore::initTestCase()
{
    // No D-Bus session: an address that leads nowhere, so that neither a desktop's bus
    // (found through XDG_RUNTIME_DIR) nor an auto-launched one can answer for the keychain.
    QVERIFY(m_dir.isValid());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_dir.filePath("no-session-bus")));
    // A home of our own, also when run by hand: the clear-text test scans all of it.
    const QByteArray home = QFile::encodeName(m_dir.filePath(QStringLiteral("home")));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_STATE_HOME", home + "/.local/state");
}

void TestSecureStore::init()
{
    // Turns any unannounced warning into a failure. Tests that expect one must call
    // ignoreMessage() first, and that call in turn fails the test if the message does not come.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_dataDir = m_dir.filePath(QStringLiteral("case%1/kolmira").arg(++m_case));
}

void TestSecureStore::roundTripSurvivesRestart()
{
    const QString unicode = QStringLiteral("Grüße, 東京 \"quoted\" \\ \n tab\t");
    {
        auto store = openStore(m_dataDir);
        // The folder does not exist yet, so opening a store there must work and find nothing.
        QCOMPARE(store->value(QStringLiteral("email")), std::nullopt);
        store->setValue(QStringLiteral("email"), QStringLiteral("first@example.org"));
        store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
        store->setValue(QStringLiteral("unicode"), unicode);
        store->setValue(QStringLiteral("empty"), QString());
        // A burst of writes: whichever the worker skips, the last one must land.
        for (int i = 0; i <= 200; ++i)
            store->setValue(QStringLiteral("counter"), QString::number(i));
        // Read before the flush: a write has to be visible at once, without waiting for the disk.
        QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
        flush(*store);
    }
    auto store = openStore(m_dataDir);
    QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
    QCOMPARE(store->value(QStringLiteral("unicode")), unicode);
    // An empty text is a value of its own. If it were treated as "no value", this would give
    // nullopt.
    QCOMPARE(store->value(QStringLiteral("empty")), QString());
    QCOMPARE(store->value(QStringLiteral("counter")), QStringLiteral("200"));
    QCOMPARE(store->value(QStringLiteral("api_token")), std::nullopt);
    QCOMPARE(QDir(m_dataDir).entryList(QDir::Files).size(), 2); // store and key file, no temp files
}

void TestSecureStore::writingNoValueRemovesTheKey()
{
    {
        auto store = openStore(m_dataDir);
        store->setValue(QStringLiteral("api_token"), QStringLiteral("t0k3n"));
        store->setValue(QStringLiteral("isLoggedIn"), QStringLiteral("true"));
        store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
        flush(*store);
    }
    {
        auto store = openStore(m_dataDir);
        // Writing nullopt and calling remove() must have the same effect, on a value loaded from
        // disk and not just on one set in this run.
        store->setValue(QStringLiteral("api_token"), std::nullopt);
        store->remove(QStringLiteral("isLoggedIn"));
        // Removing an unknown key must pass quietly, as a warning would fail the test.
        store->remove(QStringLiteral("never-written"));
        QCOMPARE(store->value(QStringLiteral("api_token")), std::nullopt);
        flush(*store);
    }
    auto store = openStore(m_dataDir);
    QCOMPARE(store->value(QStringLiteral("api_token")), std::nullopt);
    QCOMPARE(store->value(QStringLiteral("isLoggedIn")), std::nullopt);
    QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
}

void TestSecureStore::pendingWritesCompleteOnDestruction()
{
    {
        // There is no flush here on purpose: leaving the scope must itself wait for the queued
        // write.
        auto store = openStore(m_dataDir);
        store->setValue(QStringLiteral("device_id"), QStringLiteral("machine-1"));
    }
    QCOMPARE(openStore(m_dataDir)->value(QStringLiteral("device_id")), QStringLiteral("machine-1"));
}

void TestSecureStore::writesDuringOpenWinOverLoadedValues()
{
    {
        // Seeds the file with one value to be overwritten, one to be removed and one to be left
        // alone.
        auto store = openStore(m_dataDir);
        store->setValue(QStringLiteral("isPremium"), QStringLiteral("0"));
        store->setValue(QStringLiteral("api_token"), QStringLiteral("old"));
        store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
        flush(*store);
    }
    SecureStore store(m_dataDir);
    // The task starts running at once but cannot finish before an event loop turns, which first
    // happens in waitFor() below. The calls in between therefore fall into the loading phase.
    QCoro::Task<> opening = store.open();
    QCOMPARE(store.value(QStringLiteral("email")), std::nullopt); // not loaded yet
    store.setValue(QStringLiteral("isPremium"), QStringLiteral("1"));
    // The removal has to be remembered, not just applied to the still empty memory; otherwise
    // loading would bring "old" back.
    store.remove(QStringLiteral("api_token"));
    store.setValue(QStringLiteral("vodPlay_url"), QStringLiteral("https://ads.example/1"));
    QCoro::Task<> flushing = store.flush(); // issued before open() ended: must still cover these
    QCoro::waitFor(opening);
    QCoro::waitFor(flushing);

    const auto restarted = openStore(m_dataDir);
    // The live store shows how memory was merged with the file, the reopened one what was written.
    // Both must agree: isPremium is 1 and not 0, and the untouched email comes from the file.
    for (const SecureStore *s : {&store, restarted.get()}) {
        QCOMPARE(s->value(QStringLiteral("isPremium")), QStringLiteral("1"));
        QCOMPARE(s->value(QStringLiteral("api_token")), std::nullopt);
        QCOMPARE(s->value(QStringLiteral("vodPlay_url")), QStringLiteral("https://ads.example/1"));
        QCOMPARE(s->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
    }
}

void TestSecureStore::unreadableFileReadsEmptyAndIsSetAside_data()
{
    QTest::addColumn<QString>("damagedFile");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("warning");

    const QString store = QStringLiteral("secure-store.bin");
    const QString key = QStringLiteral("secure-store.key");
    const QString undecryptable = QStringLiteral("could not be decrypted");
    const auto flip = [](qsizetype at) {
        return Damage([at](QByteArray data) {
            data[at < 0 ? data.size() + at : at] ^= 0x01;
            return data;
        });
    };
    QTest::newRow("format tag changed") << store << flip(0) << undecryptable;
    // Header: tag (6 bytes), key id (16), nonce (24).
    QTest::newRow("nonce changed") << store << flip(30) << undecryptable;
    QTest::newRow("ciphertext changed") << store << flip(60) << undecryptable;
    QTest::newRow("tag changed") << store << flip(-1) << undecryptable;
    QTest::newRow("cut to nothing") << store << Damage([](QByteArray) { return QByteArray(); }) << undecryptable;
    QTest::newRow("cut after the nonce") << store << Damage([](QByteArray d) { return d.left(46); }) << undecryptable;
    QTest::newRow("cut by one byte") << store << Damage([](QByteArray d) { return d.chopped(1); }) << undecryptable;
    QTest::newRow("plain JSON") << store << Damage([](QByteArray) { return QByteArray(R"({"email":"x"})"); })
                                << undecryptable;
    // The key that sealed the store is lost with it: both go aside.
    QTest::newRow("key file damaged") << key << Damage([](QByteArray d) { return d.left(5); })
                                      << QStringLiteral("does not hold a key; moved aside to .*, and the store it "
                                                        "sealed to .*secure-store.bin.unreadable-");
}

void TestSecureStore::unreadableFileReadsEmptyAndIsSetAside()
{
    QFETCH(QString, damagedFile);
    QFETCH(Damage, damage);
    QFETCH(QString, warning);

    {
        auto store = openStore(m_dataDir);
        store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
        flush(*store);
    }
    const QString path = m_dataDir + QLatin1Char('/') + damagedFile;
    writeAll(path, damage(readAll(path)));
    const QByteArray unreadable = readAll(sealedFilePath(m_dataDir));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    {
        auto store = openStore(m_dataDir);
        QCOMPARE(store->value(QStringLiteral("email")), std::nullopt);

        const QStringList aside = QDir(m_dataDir).entryList({QStringLiteral("secure-store.bin.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(m_dataDir + QLatin1Char('/') + aside.first()), unreadable);

        store->setValue(QStringLiteral("email"), QStringLiteral("again@example.org"));
        flush(*store);
    }
    QCOMPARE(openStore(m_dataDir)->value(QStringLiteral("email")), QStringLiteral("again@example.org"));
}

void TestSecureStore::withoutKeychainFallsBackQuicklyToOwnerOnlyKeyFile()
{
    const QString keyFile = keyFilePath(m_dataDir);
    // Announcing the message also demands it. The path is escaped because its dots would otherwise
    // match any character.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^Secure store: OS keychain not available \\(.*\\); "
                                                           "key kept in the owner-only file ")
                                            + QRegularExpression::escape(keyFile) + QLatin1Char('$')));
    QElapsedTimer clock;
    clock.start();
    auto store = openStore(m_dataDir);
    // Bounds the whole open(), including the failed attempt to reach the keychain, so that a start
    // without a session bus does not hang.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("open() took %1 ms").arg(clock.elapsed())));

    // QFile::permissions() also reports flags for the current user. The mask drops those, leaving
    // owner, group and others, which must come to 0600.
    constexpr auto anyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(keyFile) & anyone, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(QFileInfo(keyFile).size(), 32);

    store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
    // Destroys the store, which writes the pending email, before the folder is opened again.
    store.reset();
    // The second run must report an existing key file, not a fallback that has just created one.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Secure store: key from the owner-only file ")));
    QCOMPARE(openStore(m_dataDir)->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
}

void TestSecureStore::keySource_data()
{
    QTest::addColumn<bool>("keyFileBefore");
    QTest::addColumn<bool>("storeBefore");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QByteArray>("entryBefore"); // null: no entry
    QTest::addColumn<QString>("expectedSource"); // "key file", "keychain", "none" (memory only)
    QTest::addColumn<QString>("warning");        // empty: none

    const QByteArray entry(32, '\x11');
    QTest::newRow("existing key file wins over the keychain") << true << true << true << true << entry << "key file"
                                                              << "";
    QTest::newRow("keychain holds the key") << false << true << true << true << entry << "keychain"
                                            << "";
    QTest::newRow("keychain empty: new key kept there") << false << false << true << true << QByteArray() << "keychain"
                                                        << "";
    QTest::newRow("keychain refuses the new key") << false << false << true << false << QByteArray() << "key file"
                                                  << "";
    QTest::newRow("keychain unreachable, first run") << false << false << false << true << QByteArray() << "key file"
                                                     << "";
    QTest::newRow("keychain entry is not a key") << false << false << true << true << QByteArray(5, 'x') << "key file"
                                                 << "";
    // Not answering is not losing the key: no key file may take its place and seal over
    // the store; the next start asks the keychain again.
    QTest::newRow("keychain that holds the store's key does not answer")
        << false << true << false << true << entry << "none"
        << "holds the key of the existing store";
    // Another keychain answering, or this one reset: the key may still come back, so none
    // may be made that would seal over the store.
    QTest::newRow("keychain has no key for the existing store")
        << false << true << true << true << QByteArray() << "none"
        << "holds the key of the existing store but cannot be used now \\(it has no entry";
    QTest::newRow("keychain entry for the existing store is not a key")
        << false << true << true << true << QByteArray(5, 'x') << "none"
        << "holds the key of the existing store but cannot be used now \\(its entry does not hold a key";
}

void TestSecureStore::keySource()
{
    QFETCH(bool, keyFileBefore);
    QFETCH(bool, storeBefore);
    QFETCH(bool, reachable);
    QFETCH(bool, writable);
    QFETCH(QByteArray, entryBefore);
    QFETCH(QString, expectedSource);
    QFETCH(QString, warning);

    QVERIFY(QDir().mkpath(m_dataDir));
    const QString keyFile = keyFilePath(m_dataDir);
    const QByteArray fileKey(32, '\x22');
    if (keyFileBefore)
        writeAll(keyFile, fileKey);
    if (storeBefore)
        writeAll(sealedFilePath(m_dataDir), QByteArray(100, '\x33'));
    FakeKeychain keychain;
    keychain.reachable = reachable;
    keychain.writable = writable;
    if (!entryBefore.isNull())
        keychain.entry = entryBefore;

    auto pool = std::make_shared<QThreadPool>();
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    const QByteArray key = QCoro::waitFor(obtainStoreKey(m_dataDir, pool, keychain.access())).bytes().toByteArray();
    QCOMPARE(key.size(), expectedSource == QLatin1String("none") ? 0 : 32);

    if (expectedSource == QLatin1String("none")) {
        QVERIFY(!QFile::exists(keyFile));
        QCOMPARE(keychain.writes, 0);
    } else if (expectedSource == QLatin1String("keychain")) {
        QCOMPARE(keychain.entry, std::optional(key));
        QVERIFY(!QFile::exists(keyFile));
    } else {
        QCOMPARE(readAll(keyFile), key);
        if (keyFileBefore) {
            QCOMPARE(key, fileKey);
            QCOMPARE(keychain.reads, 0);
        } else {
            QCOMPARE(keychain.reads, 1);
            QVERIFY(key != keychain.entry);
        }
    }

    // The next start makes the same choice, even when the keychain has come back meanwhile;
    // a start that had no key finds the keychain's, and one whose keychain has none still has none.
    keychain.reachable = true;
    const int writes = keychain.writes;
    const bool noneAgain = key.isEmpty() && entryBefore.size() != 32;
    if (noneAgain)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(QCoro::waitFor(obtainStoreKey(m_dataDir, pool, keychain.access())).bytes().toByteArray(),
             key.isEmpty() && !noneAgain ? entryBefore : key);
    QCOMPARE(keychain.writes, writes);
}

void TestSecureStore::storeThatCannotBeReadNowIsLeftAlone_data()
{
    QTest::addColumn<bool>("sealedWithKeychain"); // else with a key file
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("warning");

    const QString store = QStringLiteral("secure-store.bin");
    const QString key = QStringLiteral("secure-store.key");
    const Obstacle silentKeychain{[](const QString &, FakeKeychain &keychain) {
                                      keychain.reachable = false;
                                      return true;
                                  },
                                  [](const QString &, FakeKeychain &keychain) { keychain.reachable = true; }};
    QTest::newRow("keychain holding the key does not answer")
        << true << silentKeychain << "holds the key of the existing store but cannot be used now";
    // What another keychain answers (KWallet where Secret Service was used), or one reset.
    const auto otherEntry = [](std::optional<QByteArray> answer) {
        auto kept = std::make_shared<std::optional<QByteArray>>();
        return Obstacle{[answer, kept](const QString &, FakeKeychain &keychain) {
                            *kept = keychain.entry;
                            keychain.entry = answer;
                            return true;
                        },
                        [kept](const QString &, FakeKeychain &keychain) { keychain.entry = *kept; }};
    };
    QTest::newRow("keychain has no entry for the store's key")
        << true << otherEntry(std::nullopt) << "holds the key of the existing store but cannot be used now";
    QTest::newRow("keychain answers with another key")
        << true << otherEntry(QByteArray(32, 'Z')) << "secure-store.bin was sealed with another key";
    const Obstacle otherKeyFile{[](const QString &dataDir, FakeKeychain &) {
                                    const QString path = keyFilePath(dataDir);
                                    QFile file(path);
                                    return QFile::rename(path, path + QStringLiteral(".kept"))
                                        && file.open(QIODevice::WriteOnly) && file.write(QByteArray(32, 'Z')) == 32;
                                },
                                [](const QString &dataDir, FakeKeychain &) {
                                    const QString path = keyFilePath(dataDir);
                                    QVERIFY(QFile::remove(path));
                                    QVERIFY(QFile::rename(path + QStringLiteral(".kept"), path));
                                }};
    QTest::newRow("key file holds another key")
        << false << otherKeyFile << "secure-store.bin was sealed with another key";
    QTest::newRow("store: a folder in its place")
        << false << folderInPlaceOf(store) << "secure-store.bin cannot be read";
    QTest::newRow("key file: a folder in its place") << false << folderInPlaceOf(key) << "key file .* cannot be read";
    QTest::newRow("store: no permission") << false << noPermissionOn(store) << "secure-store.bin cannot be read";
    QTest::newRow("key file: no permission") << false << noPermissionOn(key) << "key file .* cannot be read";
}

void TestSecureStore::storeThatCannotBeReadNowIsLeftAlone()
{
    QFETCH(bool, sealedWithKeychain);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, warning);

    FakeKeychain keychain;
    // An unreachable keychain in the first run forces the key into a file; a reachable one takes
    // it. The check after the block confirms which it was.
    keychain.reachable = sealedWithKeychain;
    {
        auto store = openStore(m_dataDir, keychain.access());
        store->setValue(QStringLiteral("email"), QStringLiteral("viewer@example.org"));
        flush(*store);
    }
    QCOMPARE(QFile::exists(keyFilePath(m_dataDir)), !sealedWithKeychain);
    // In the file rows the keychain now answers and would accept a new key. The store must still
    // not start afresh with one.
    keychain.reachable = true;
    // Taken before the obstacle, with bytes, for the comparison after it is lifted. The list below
    // is taken with the obstacle in place and holds names only, since a blocked file may not be
    // readable.
    const auto before = contentsOf(m_dataDir);
    if (!obstacle.apply(m_dataDir, keychain))
        QSKIP("permissions do not stop this user's reads (root); the rows with a folder in the file's place "
              "cover files that cannot be opened");
    const QStringList blocked = QDir(m_dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    {
        // The session starts as with empty stores and keeps what it is given in memory.
        auto store = openStore(m_dataDir, keychain.access());
        QCOMPARE(store->value(QStringLiteral("email")), std::nullopt);
        store->setValue(QStringLiteral("email"), QStringLiteral("other@example.org"));
        store->setValue(QStringLiteral("api_token"), QStringLiteral("t0k3n"));
        QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("other@example.org"));
        // Must finish even though nothing can go to the disk in this session.
        flush(*store);
    }
    // Nothing was created, moved aside or written over.
    QCOMPARE(QDir(m_dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), blocked);
    // Has to come before the comparison, which needs the original names and readable files.
    obstacle.lift(m_dataDir, keychain);
    QCOMPARE(contentsOf(m_dataDir), before);

    // The next start reads the store again.
    const auto store = openStore(m_dataDir, keychain.access());
    QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
    QCOMPARE(store->value(QStringLiteral("api_token")), std::nullopt);
}

void TestSecureStore::newKeyFileIsOnTheDiskBeforeUse()
{
#ifndef Q_OS_LINUX
    QSKIP("watches the fsync() calls of Linux");
#else
    FakeKeychain keychain;
    keychain.reachable = false;
    {
        const QMutexLocker lock(&syncedMutex);
        syncedPaths.clear();
    }
    QVERIFY(QDir().mkpath(m_dataDir));
    const QByteArray key = QCoro::waitFor(obtainStoreKey(m_dataDir, std::make_shared<QThreadPool>(), keychain.access()))
                               .bytes()
                               .toByteArray();
    QCOMPARE(readAll(keyFilePath(m_dataDir)), key);

    const QMutexLocker lock(&syncedMutex);
    // The key's bytes, then the folder's entry that names the file.
    const qsizetype file = syncedPaths.indexOf(QFileInfo(keyFilePath(m_dataDir)).canonicalFilePath());
    const qsizetype folder = syncedPaths.indexOf(QFileInfo(m_dataDir).canonicalFilePath());
    QVERIFY2(file >= 0 && folder > file, qPrintable(syncedPaths.join(u", ")));
#endif
}

// Files written before the header named the key: tag "KLMSS\x01", nonce, ciphertext, the tag
// alone bound as associated data. They open, and the next write seals them in today's format.
void TestSecureStore::storeOfTheFirstFormatIsRead()
{
    QVERIFY(sodium_init() >= 0);
    QVERIFY(QDir().mkpath(m_dataDir));
    const QByteArray key(32, '\x44');
    writeAll(keyFilePath(m_dataDir), key);
    const QByteArray tag("KLMSS\x01");
    const QByteArray json(R"({"email":"viewer@example.org","api_token":"t0k3n"})");
    QByteArray sealed(tag.size() + 24 + json.size() + 16, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    std::copy(tag.cbegin(), tag.cend(), out);
    randombytes_buf(out + tag.size(), 24);
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        out + tag.size() + 24, nullptr, reinterpret_cast<const unsigned char *>(json.constData()), json.size(),
        reinterpret_cast<const unsigned char *>(tag.constData()), tag.size(), nullptr, out + tag.size(),
        reinterpret_cast<const unsigned char *>(key.constData()));
    writeAll(sealedFilePath(m_dataDir), sealed);

    {
        auto store = openStore(m_dataDir);
        QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
        QCOMPARE(store->value(QStringLiteral("api_token")), QStringLiteral("t0k3n"));
        store->setValue(QStringLiteral("isLoggedIn"), QStringLiteral("true"));
        flush(*store);
    }
    QVERIFY(readAll(sealedFilePath(m_dataDir)).startsWith("KLMSS\x02"));
    const auto store = openStore(m_dataDir);
    QCOMPARE(store->value(QStringLiteral("email")), QStringLiteral("viewer@example.org"));
    QCOMPARE(store->value(QStringLiteral("isLoggedIn")), QStringLiteral("true"));
}

// The key and a value held by the store are found in this process's memory only in pages
// kept out of core dumps and locked: none of the store's own copies is a plain QString or
// QByteArray on the heap. (What the store writes and reads passes through the toolkit's JSON
// classes, whose freed copies this scan would see: the value is checked in a store that
// writes nothing, the key before the store has written.)
void TestSecureStore::keyAndValuesLiveInGuardedMemoryOnly()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the mappings of Linux's /proc/self/smaps");
#else
    // Read into locked memory, the way the store reads it, so that the pattern's own copy
    // passes the check.
    const auto keyOfFile = [](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return Secret();
        return Secret::make(32, [&](unsigned char *out) { return file.read(reinterpret_cast<char *>(out), 32); });
    };
    {
        QVERIFY(QDir().mkpath(m_dataDir));
        FakeKeychain none;
        none.reachable = false;
        auto store = openStore(m_dataDir, none.access());
        const Secret key = keyOfFile(keyFilePath(m_dataDir));
        QCOMPARE(key.size(), 32);
        const QStringList plain = copiesOutsideGuardedMemory(key.bytes());
        QVERIFY2(plain.isEmpty(), qPrintable(plain.join(u", ")));
    }

    // A store that cannot be written (its keychain is silent): the value stays in memory only.
    const QString dataDir = m_dataDir + QStringLiteral("-memory");
    QVERIFY(QDir().mkpath(dataDir));
    writeAll(sealedFilePath(dataDir), QByteArray(100, '\x33'));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be used now")));
    FakeKeychain silent;
    silent.reachable = false;
    auto store = openStore(dataDir, silent.access());
    // Made in place from random letters: no literal in the program's image, no buffer grown.
    QString password(24, Qt::Uninitialized);
    for (QChar &c : password)
        c = QChar(u'a' + QRandomGenerator::global()->bounded(26));
    const Secret pattern = Secret::ofText(password);
    store->setValue(QStringLiteral("password"), password);
    wipe(password);
    const QStringList plain = copiesOutsideGuardedMemory(pattern.bytes());
    QVERIFY2(plain.isEmpty(), qPrintable(plain.join(u", ")));
    QCOMPARE(store->value(QStringLiteral("password")), pattern.text());
#endif
}

void TestSecureStore::noSecretInClearInAnyFileOrLogLine()
{
    const QString email = QStringLiteral("cleartext.viewer@example.org");
    const QString password = QStringLiteral("Pa55-w0rd-Ünique");
    const QString token = QStringLiteral("tok_7f3a9c1e5b2d8f4a6c0e9b1d3f5a7c9e");
    const QStringList secrets{email, password, token};

    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // The log file too, where the program writes it.
    auto log = std::make_unique<LogFile>(userLogDir());
    log->captureConsole();
    log->takeFile();
    const QString logPath = log->path();
    // Where the program keeps its data, as the application would find it.
    const QString dataDir
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kolmira");
    {
        auto store = openStore(dataDir);
        store->setValue(QStringLiteral("email"), email);
        store->setValue(QStringLiteral("password"), password);
        store->setValue(QStringLiteral("api_token"), QStringLiteral("first-") + token);
        flush(*store);
    }
    {
        auto store = openStore(dataDir);
        store->setValue(QStringLiteral("api_token"), token);
    }
    QCOMPARE(openStore(dataDir)->value(QStringLiteral("api_token")), token);
    log.reset(); // every line on the disk
    qInstallMessageHandler(previous);

    const auto allFiles = [] {
        QSet<QString> files;
        for (const QString &root :
             {QDir::homePath(), userLogDir(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.insert(QFileInfo(it.next()).canonicalFilePath());
        }
        return files;
    };
    const auto filesHolding = [&](const QString &secret) {
        // As UTF-8 (JSON, INI) and as UTF-16 in either byte order (QDataStream, Windows).
        const QByteArray utf16le(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2);
        QByteArray utf16be = utf16le;
        for (qsizetype i = 0; i + 1 < utf16be.size(); i += 2)
            std::swap(utf16be[i], utf16be[i + 1]);
        QStringList found;
        for (const QString &file : allFiles()) {
            const QByteArray content = readAll(file);
            if (content.contains(secret.toUtf8()) || content.contains(utf16le) || content.contains(utf16be))
                found.append(file);
        }
        return found;
    };

    QVERIFY(allFiles().contains(QFileInfo(sealedFilePath(dataDir)).canonicalFilePath()));
    // The log holds the key-source line, so the scan reads a log that was written.
    QVERIFY(allFiles().contains(QFileInfo(logPath).canonicalFilePath()));
    QVERIFY(QFileInfo(logPath).size() > 0);
    for (const QString &secret : secrets) {
        QVERIFY2(filesHolding(secret).isEmpty(), qPrintable(filesHolding(secret).join(u", ")));
        for (const QString &line : std::as_const(capturedLog))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
    QVERIFY(!capturedLog.isEmpty()); // the key-source line was seen, so the capture worked

    // The scan itself finds a value written in clear.
    const QString planted = dataDir + QStringLiteral("/planted.txt");
    writeAll(planted, QByteArray("x") + email.toUtf8());
    QCOMPARE(filesHolding(email), QStringList{QFileInfo(planted).canonicalFilePath()});
}

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
