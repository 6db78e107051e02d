#pragma once

#include <QtGlobal>

#include <malloc.h>

// The sanitizer's count of bytes allocated and not yet freed; absent outside its builds.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// The heap this process holds: the sanitizer's count in its builds (unlike RSS it leaves out
// what the sanitizer holds back: freed blocks in quarantine, its own caches), the C library's
// count of allocated blocks in all its arenas elsewhere (on Windows: in its heap).
inline qint64 heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return qint64(__sanitizer_get_current_allocated_bytes());
#ifdef _WIN32
    // The C runtime's heap, block by block.
    _HEAPINFO block = {};
    qint64 used = 0;
    while (_heapwalk(&block) == _HEAPOK)
        if (block._useflag == _USEDENTRY)
            used += qint64(block._size);
    return used;
#else
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#endif
}
