// The hand-over socket kept from the machine's other users: its place ($XDG_RUNTIME_DIR only
// when that is the user's alone), what a later start agrees to connect to, and who each end
// sees at the other. Another user is played by a child of this program (started with
// "as-nobody listen|connect <path>") that takes the user id of "nobody", which needs root:
// those cases are skipped otherwise.
#include "platform/LocalPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uid_t nobody = 65534;

// The other user's end: listens at `path` until killed, or connects to it and waits.
int asNobody(const char *what, const char *path)
{
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        return 3;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    const auto *at = reinterpret_cast<const sockaddr *>(&address);
    if (std::strcmp(what, "listen") == 0) {
        if (::bind(fd, at, sizeof address) != 0 || ::listen(fd, 4) != 0)
            return 4;
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0)
                return 5;
        }
    }
    if (::connect(fd, at, sizeof address) != 0)
        return 6;
    ::pause();
    return 0;
}

bool chmodTo(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }
bool chownToNobody(const QString &path) { return ::lchown(QFile::encodeName(path).constData(), nobody, nobody) == 0; }

// Another user's process at `path`, as `what` says; kept running until destroyed.
struct OtherUser {
    QProcess process;
    OtherUser(const char *what, const QString &path)
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QCoreApplication::applicationFilePath(), {"as-nobody", what, path});
        process.waitForStarted();
    }
    ~OtherUser()
    {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

class TestLocalPeer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Others must reach into it for the other user's cases.
        QVERIFY(chmodTo(m_dir.path(), 0755));
    }

    void socketIsInTheRuntimeFolderOnlyWhenItIsTheUsersAlone_data()
    {
        QTest::addColumn<QString>("runtime"); // below the test's folder; empty: unset
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("othersOwnIt");
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("the user's alone") << "runtime" << 0700 << false << true;
        QTest::newRow("others may look in") << "runtime" << 0755 << false << false;
        QTest::newRow("others may write in") << "runtime" << 01777 << false << false;
        QTest::newRow("another user's") << "runtime" << 0700 << true << false;
        QTest::newRow("relative") << "relative" << 0700 << false << false;
        QTest::newRow("unset") << QString() << 0 << false << false;
    }
    void socketIsInTheRuntimeFolderOnlyWhenItIsTheUsersAlone()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        QFETCH(bool, othersOwnIt);
        QFETCH(bool, inRuntime);
        if (othersOwnIt && ::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        const QString data = m_dir.filePath("data");
        QString runtimeDir;
        if (runtime == "relative") {
            runtimeDir = "runtime-relative";
        } else if (!runtime.isEmpty()) {
            runtimeDir = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
            QVERIFY(QDir().mkpath(runtimeDir));
            QVERIFY(chmodTo(runtimeDir, mode_t(mode)));
            if (othersOwnIt)
                QVERIFY(chownToNobody(runtimeDir));
        }
        if (runtimeDir.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));
        const QString name = privateSocketName("kolmira-x", data);
        qunsetenv("XDG_RUNTIME_DIR");
        QCOMPARE(name, QDir(inRuntime ? runtimeDir : data).filePath("kolmira-x"));
    }

    // Before a later start connects: what is at the name must be this user's socket, in a
    // folder nobody else can write to.
    void connectsOnlyToTheUsersOwnSocket_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the user's socket") << "" << true;
        QTest::newRow("its folder open to others") << "folder 0777" << false;
        QTest::newRow("its folder readable by others") << "folder 0755" << false;
        QTest::newRow("another user's socket") << "socket to nobody" << false;
        QTest::newRow("another user's folder") << "folder to nobody" << false;
        QTest::newRow("a link to the user's socket") << "link" << false;
        QTest::newRow("a plain file") << "file" << false;
        QTest::newRow("nothing") << "none" << false;
    }
    void connectsOnlyToTheUsersOwnSocket()
    {
        QFETCH(QString, change);
        QFETCH(bool, accepted);
        if (change.endsWith("to nobody") && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(chmodTo(folder, 0700));
        QString path = QDir(folder).filePath("socket");
        QLocalServer server;
        if (change == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (change != "none") {
            QVERIFY(server.listen(path));
        }
        if (change.startsWith("folder 0"))
            QVERIFY(chmodTo(folder, mode_t(change.mid(7).toInt(nullptr, 8))));
        else if (change == "socket to nobody")
            QVERIFY(chownToNobody(path));
        else if (change == "folder to nobody")
            QVERIFY(chownToNobody(folder));
        else if (change == "link") {
            const QString link = QDir(folder).filePath("link");
            QVERIFY(QFile::link(path, link));
            path = link;
        }
        QCOMPARE(isThisUsersSocket(path), accepted);
    }

    // Each end sees who is at the other: a process of the user, or one of another user.
    void eachEndSeesWhoIsAtTheOther()
    {
        if (::geteuid() != 0)
            QSKIP("only root can start a process as another user");
        const QString folder = m_dir.filePath("peers");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(chmodTo(folder, 0777));

        // The user's server, with a client of the user's and one of another user's.
        QLocalServer server;
        const QString path = QDir(folder).filePath("server");
        QVERIFY(server.listen(path));
        QVERIFY(chmodTo(path, 0777));
        QLocalSocket own;
        own.connectToServer(path);
        QVERIFY(own.waitForConnected(5000));
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket *ownClient = server.nextPendingConnection();
        QVERIFY(ownClient);
        QVERIFY(clientIsThisUser(ownClient->socketDescriptor()));
        QVERIFY(serverIsThisUser(own.socketDescriptor()));
        const OtherUser client("connect", path);
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket *otherClient = server.nextPendingConnection();
        QVERIFY(otherClient);
        QVERIFY(!clientIsThisUser(otherClient->socketDescriptor()));

        // Another user's server, as the user's client sees it.
        const QString othersPath = QDir(folder).filePath("others");
        const OtherUser listener("listen", othersPath);
        QLocalSocket toOthers;
        QVERIFY(QTest::qWaitFor([&] {
            toOthers.connectToServer(othersPath);
            return toOthers.waitForConnected(200);
        }));
        QVERIFY(!serverIsThisUser(toOthers.socketDescriptor()));
        QVERIFY(!isThisUsersSocket(othersPath));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "as-nobody") == 0)
        return asNobody(argv[2], argv[3]);
    QCoreApplication application(argc, argv);
    TestLocalPeer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_local_peer.moc"
