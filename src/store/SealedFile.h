#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The Secure store on disk: the whole key/value map as JSON in one file, sealed with
// XChaCha20-Poly1305 under a fresh random nonce at every write. These functions touch the
// disk and are called from the store's worker thread.
using StoreValues = QMap<QString, QString>;

QString sealedFilePath(const QString &dataDir);

// The file's content: a JSON text sealed with `key`; and the values such content holds,
// nothing when it does not open with `key` (damaged, cut short, another key) or its text is
// not a JSON object (members that are not texts are dropped).
QByteArray sealStoreText(const QByteArray &json, const QByteArray &key);
std::optional<StoreValues> openSealedStore(const QByteArray &sealed, const QByteArray &key);

// A missing file is an empty store. A file that was read and does not open with `key`
// (damaged, cut short, sealed with another key) is an empty store too: it is set aside for
// inspection and logged. A file that cannot be read at all (no permission, locked by another
// program, a folder in its place) is left as it is and logged: nothing is returned, and the
// caller must not write over it.
std::optional<StoreValues> loadSealedFile(const QString &path, const QByteArray &key);

// Replaces the file atomically; logs and returns false when it could not.
bool writeSealedFile(const QString &path, const QByteArray &key, const StoreValues &values);

// Renames `path` to `path` + ".unreadable-" + a time stamp; returns the new name (empty on failure).
QString setAside(const QString &path);
