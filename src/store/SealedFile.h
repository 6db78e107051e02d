#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The Secure store on disk: the whole key/value map as JSON in one file, sealed with
// XChaCha20-Poly1305 under a fresh random nonce at every write. These functions touch the
// disk and are called from the store's worker thread.
using StoreValues = QMap<QString, QString>;

QString sealedFilePath(const QString &dataDir);

// A missing file is an empty store. A file that does not open with `key` (damaged, cut short,
// sealed with another key) is an empty store too: it is set aside for inspection and logged.
StoreValues loadSealedFile(const QString &path, const QByteArray &key);

// Replaces the file atomically; logs and returns false when it could not.
bool writeSealedFile(const QString &path, const QByteArray &key, const StoreValues &values);

// Renames `path` to `path` + ".unreadable-" + a time stamp; returns the new name (empty on failure).
QString setAside(const QString &path);
