#pragma once

#include <QtGlobal>

// Picks the toolkit's TLS backend, once the application object exists. On Windows it is
// OpenSSL, as on Linux, rather than the system's Schannel: the service's private CA from
// `ca_file` is then checked by the same code on both, and the checks are OpenSSL's own (under
// Wine, Schannel refuses the private CA and accepts a self-signed certificate). Returns false,
// having logged it, when the backend cannot be loaded (its DLLs are missing).
bool chooseTlsBackend();

// Whether the video player's TLS (FFmpeg's) finds the system's CAs by itself. On Windows it is
// OpenSSL's, which cannot read the Windows certificate store: there the player is always given
// a file of the system's CAs, as Qt reads them.
constexpr bool playerFindsSystemCas()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}
