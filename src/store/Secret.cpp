/*
 * Keeps each secret in one guarded block that make() allocates, lets a callback fill, and only
 * then puts behind a shared pointer to const. The other factories are make() with different
 * callbacks, so capacity, size and failure are handled in one place. The wipe() functions clear
 * ordinary Qt buffers that a secret passed through.
 */
#include "Secret.h"

#include <sodium.h>

#include <algorithm>
#include <new>

struct Secret::Block {
    unsigned char *data = nullptr;
    qsizetype size = 0;

    // sodium_init() may be called again and then returns 1, so only a negative result is a
    // failure.
    explicit Block(qsizetype capacity)
    {
        // Guard pages need a real allocation; one byte stands for an empty secret.
        if (sodium_init() < 0
            || !(data = static_cast<unsigned char *>(sodium_malloc(std::max<qsizetype>(capacity, 1)))))
            throw std::bad_alloc();
    }
    ~Block() { sodium_free(data); } // wipes, unlocks and unmaps
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;
};

Secret Secret::make(qsizetype capacity, const std::function<qsizetype(unsigned char *)> &fill)
{
    auto block = std::make_shared<Block>(capacity);
    block->size = fill(block->data);
    Secret secret;
    // After a negative result the block stays local, and is wiped and freed on return.
    if (block->size >= 0)
        secret.m_block = std::move(block);
    return secret;
}

Secret Secret::random(qsizetype size)
{
    return make(size, [size](unsigned char *data) {
        randombytes_buf(data, size_t(size));
        return size;
    });
}

Secret Secret::copyOf(QByteArrayView bytes)
{
    return make(bytes.size(), [bytes](unsigned char *data) {
        std::copy(bytes.begin(), bytes.end(), data);
        return bytes.size();
    });
}

Secret Secret::ofText(QStringView text)
{
    // Counted in bytes: "abc" takes 6, and text() divides by 2 again.
    const auto size = text.size() * qsizetype(sizeof(char16_t));
    return make(size, [text, size](unsigned char *data) {
        std::copy_n(reinterpret_cast<const unsigned char *>(text.utf16()), size, data);
        return size;
    });
}

qsizetype Secret::size() const { return m_block ? m_block->size : 0; }

const unsigned char *Secret::data() const { return m_block ? m_block->data : nullptr; }

QByteArrayView Secret::bytes() const { return {data(), size()}; }

QString Secret::text() const
{
    return QString(reinterpret_cast<const QChar *>(data()), size() / qsizetype(sizeof(char16_t)));
}

bool operator==(const Secret &a, const Secret &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), size_t(a.size())) == 0;
}

void wipe(QString &text)
{
    // Calling data() on a shared string would first make a private copy and overwrite that,
    // leaving the real characters untouched.
    if (text.isDetached())
        sodium_memzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text = QString();
}

void wipe(QByteArray &bytes)
{
    if (bytes.isDetached())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes = QByteArray();
}
