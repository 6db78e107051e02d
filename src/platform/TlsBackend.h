#pragma once

// Picks the toolkit's TLS backend, once the application object exists. On Windows it is
// OpenSSL, as on Linux, rather than the system's Schannel: the service's private CA from
// `ca_file` is then checked by the same code on both, and the checks are OpenSSL's own (under
// Wine, Schannel refuses the private CA and accepts a self-signed certificate). Returns false,
// having logged it, when the backend cannot be loaded (its DLLs are missing).
bool chooseTlsBackend();
