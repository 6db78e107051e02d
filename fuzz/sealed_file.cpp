// The Secure store's sealed file. The first byte picks what the rest is: even, the file's
// bytes as found on disk (damaged, cut short, crafted); odd, the JSON text inside a file
// sealed with the store's key, which must open again as exactly the values it holds.
#include "FuzzInput.h"
#include "store/SealedFile.h"

#include <sodium.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = sodium_init() >= 0;
    static const Secret key = Secret::copyOf(QByteArray(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, '\x5a'));
    if (!ready || size == 0)
        return 0;
    const QByteArray rest = inputBytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        openSealedStore(rest, key);
        return 0;
    }
    const OpenedStore opened = openSealedStore(sealStoreText(rest, key), key);
    if ((opened.outcome == OpenedStore::Opened) != QJsonDocument::fromJson(rest).isObject())
        std::abort();
    return 0;
}
