#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

// Bytes that must not outlive their use: held in libsodium's guarded memory, locked so that
// it is never swapped out, left out of core dumps where the system allows it, and wiped when
// the last copy goes. Copies share the same bytes, which never change once made. For the
// store's key and values (the password among them); what goes to the toolkit (a QString for
// QML, a QByteArray for the network) is a copy of the toolkit's, outside this protection.
class Secret
{
public:
    Secret() = default; // none: null and empty

    // `capacity` bytes, written by `fill`, which returns how many it wrote (negative: none,
    // the result is null).
    static Secret make(qsizetype capacity, const std::function<qsizetype(unsigned char *)> &fill);
    static Secret random(qsizetype size);
    static Secret copyOf(QByteArrayView bytes);
    // A text as UTF-16, the form QString holds, so that text() needs no conversion buffer.
    static Secret ofText(QStringView text);

    bool isNull() const { return !m_block; }
    qsizetype size() const;
    const unsigned char *data() const;
    QByteArrayView bytes() const;
    // A QString copy of a Secret made by ofText(), for the callers of the toolkit's APIs.
    QString text() const;

    // Same bytes, compared in constant time; null equals only null.
    friend bool operator==(const Secret &a, const Secret &b);

private:
    struct Block;
    std::shared_ptr<const Block> m_block;
};

// Overwrites the characters or bytes when this is their only holder, then empties it; a copy
// shared with another holder (the toolkit's) is only let go.
void wipe(QString &text);
void wipe(QByteArray &bytes);
