#include "LocalPeer.h"

#include <QByteArray>

#include <windows.h>

#include <optional>

namespace {

// The user a process runs as (the SID of its token), or nothing when it cannot be asked.
std::optional<QByteArray> userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    std::optional<QByteArray> sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const PSID user = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
        sid = QByteArray(static_cast<const char *>(user), qsizetype(GetLengthSid(user)));
    }
    CloseHandle(token);
    return sid;
}

// A process that cannot be opened, as one of another user's may not, is not this user's.
bool processIsThisUser(ULONG processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    const std::optional<QByteArray> user = userOf(process);
    CloseHandle(process);
    const std::optional<QByteArray> self = userOf(GetCurrentProcess());
    return user && self && *user == *self;
}

} // namespace

QString privateSocketName(const QString &name, const QString &) { return name; }

bool isThisUsersSocket(const QString &) { return true; }

bool serverIsThisUser(qintptr socketDescriptor)
{
    ULONG processId = 0;
    return GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socketDescriptor), &processId)
        && processIsThisUser(processId);
}

bool clientIsThisUser(qintptr socketDescriptor)
{
    ULONG processId = 0;
    return GetNamedPipeClientProcessId(reinterpret_cast<HANDLE>(socketDescriptor), &processId)
        && processIsThisUser(processId);
}
