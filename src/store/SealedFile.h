#pragma once

#include "Secret.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

// The Secure store on disk: the whole key/value map as JSON in one file, sealed with
// XChaCha20-Poly1305 under a fresh random nonce at every write, the header naming the key
// that sealed it by an id derived from it. These functions touch the disk and are called
// from the store's worker thread. Values are texts held as Secret::ofText.
using StoreValues = QMap<QString, Secret>;

QString sealedFilePath(const QString &dataDir);

// The file's content: a JSON text sealed with `key`.
QByteArray sealStoreText(QByteArrayView json, const Secret &key);

// What such content holds when opened with `key`: its values, or that it was sealed with
// another key, or that it is damaged (cut short, changed, not this format, its text not a
// JSON object). Members that are not texts are dropped. Files of the first format, whose
// header names no key, cannot tell another key from damage: both read as damage.
struct OpenedStore {
    enum Outcome { Opened, OtherKey, Damaged } outcome = Damaged;
    StoreValues values;
};
OpenedStore openSealedStore(QByteArrayView sealed, const Secret &key);

// A missing file is an empty store. A damaged file is an empty store too: it is set aside
// for inspection and logged. A file that cannot be read at all (no permission, locked by
// another program, a folder in its place) or that was sealed with another key is left as it
// is and logged: nothing is returned, and the caller must not write over it.
std::optional<StoreValues> loadSealedFile(const QString &path, const Secret &key);

// Replaces the file atomically; logs and returns false when it could not.
bool writeSealedFile(const QString &path, const Secret &key, const StoreValues &values);

// Renames `path` to `path` + ".unreadable-" + a time stamp; returns the new name (empty on failure).
QString setAside(const QString &path);
