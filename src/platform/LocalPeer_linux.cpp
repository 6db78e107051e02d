#include "LocalPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owned by this user and closed to everyone else, as $XDG_RUNTIME_DIR is meant to be: nobody
// else can put a socket there or replace one.
bool isPrivateFolder(const QString &path)
{
    struct stat status = {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// SO_PEERCRED: who the other end was when it connected, or listened.
bool peerIsThisUser(qintptr socketDescriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

} // namespace

QString privateSocketName(const QString &name, const QString &privateDir)
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool inRuntimeDir = QDir::isAbsolutePath(runtimeDir) && isPrivateFolder(runtimeDir);
    return QDir(inRuntimeDir ? runtimeDir : privateDir).filePath(name);
}

bool isThisUsersSocket(const QString &fullName)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(fullName).constData(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == ::geteuid() && isPrivateFolder(QFileInfo(fullName).path());
}

bool serverIsThisUser(qintptr socketDescriptor) { return peerIsThisUser(socketDescriptor); }

bool clientIsThisUser(qintptr socketDescriptor) { return peerIsThisUser(socketDescriptor); }
