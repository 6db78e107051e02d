#pragma once

#include <QString>
#include <QtGlobal>

// The local socket through which a later start speaks to the running copy, kept from the
// machine's other users; one implementation per OS.

// The full name to listen on and connect to for the socket `name`: on Linux a path in
// $XDG_RUNTIME_DIR when that folder is this user's alone (as it should be), else in
// `privateDir`, a folder only this user can write to; on Windows the named pipe `name`.
QString privateSocketName(const QString &name, const QString &privateDir);

// Whether the socket at `fullName` may be connected to: on Linux a socket of this user's in a
// folder that is this user's alone; on Windows always (a pipe shows no owner before it is
// connected to, serverIsThisUser() tells after).
bool isThisUsersSocket(const QString &fullName);

// Whether the process at the other end of a connected local socket runs as this user: the one
// that listens, as its client sees it, and the one that connected, as the server sees it.
bool serverIsThisUser(qintptr socketDescriptor);
bool clientIsThisUser(qintptr socketDescriptor);
