#include "SingleInstance.h"

#include "platform/Foreground.h"
#include "platform/LocalPeer.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray frontRequest = QByteArrayLiteral("front\n");
const QByteArray frontAnswer = QByteArrayLiteral("ok\n");

// Short enough for every OS's socket path limit, the same for every start on this folder.
QString socketNameFor(const QString &dataDir)
{
    const QByteArray folder = QDir(dataDir).absolutePath().toUtf8();
    return privateSocketName(
        QStringLiteral("kolmira-")
            + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(24)),
        dataDir);
}

void log(const QString &line) { qInfo().noquote() << QStringLiteral("kolmira: ") + line; }

} // namespace

SingleInstance::SingleInstance(const QString &dataDir, QObject *parent)
    : QObject(parent), m_dataDir(dataDir), m_socketName(socketNameFor(dataDir)),
      m_lock(QDir(dataDir).filePath(QStringLiteral("running.lock")))
{
    // The lock of a live copy never goes stale, however long it runs; one whose process is
    // gone is stale at once.
    m_lock.setStaleLockTime(0);
}

SingleInstance::Claim SingleInstance::claim()
{
    QDir().mkpath(m_dataDir);
    // A lock whose process id names a live process of this program's name looks held, though
    // its copy may have died and the id been given again (Wine gives ids again at once). The
    // system tells: the lock file of a live copy is open (Windows) or locked (elsewhere), and
    // cannot be removed; that of a dead one can.
    if (m_lock.tryLock(0)
        || (m_lock.error() == QLockFile::LockFailedError && m_lock.removeStaleLockFile() && m_lock.tryLock(0))) {
        listen();
        return Claim::Held;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        qWarning().noquote() << QStringLiteral("kolmira: cannot keep a lock file in %1; another copy of the "
                                               "program would not be noticed")
                                    .arg(m_dataDir);
        return Claim::Held;
    }
    return handOver() ? Claim::HandedOver : Claim::Unanswered;
}

void SingleInstance::listen()
{
    // With the lock held, a socket of this name can only be one a crashed copy left.
    QLocalServer::removeServer(m_socketName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketName)) {
        qWarning().noquote()
            << QStringLiteral("kolmira: later starts cannot hand over to this one: %1").arg(m_server.errorString());
        return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!clientIsThisUser(socket->socketDescriptor())) {
            log(QStringLiteral("a process of another user asked for this window; not answered"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const auto answer = [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < frontRequest.size())
                return;
            if (socket->read(frontRequest.size()) == frontRequest) {
                emit frontRequested();
                socket->write(frontAnswer);
            }
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, socket, answer);
        answer();
    }
}

bool SingleInstance::handOver()
{
    letRunningCopyComeToFront();
    QLocalSocket socket;
    // The running copy may be between taking the lock and listening: it gets a moment. What is
    // not this user's socket is never connected to, and one that is not this user's process
    // never told anything.
    const QDeadlineTimer deadline(answerWaitMs);
    const auto connected = [&] {
        if (!isThisUsersSocket(m_socketName))
            return false;
        socket.connectToServer(m_socketName);
        return socket.waitForConnected(int(qMin<qint64>(500, deadline.remainingTime())));
    };
    while (!connected() && !deadline.hasExpired())
        QThread::msleep(100);
    const bool answered = socket.state() == QLocalSocket::ConnectedState && serverIsThisUser(socket.socketDescriptor())
        && socket.write(frontRequest) > 0 && socket.waitForBytesWritten(int(deadline.remainingTime()))
        && socket.waitForReadyRead(int(deadline.remainingTime())) && socket.readLine() == frontAnswer;
    if (answered)
        log(QStringLiteral("already running; its window is brought to the front"));
    return answered;
}
