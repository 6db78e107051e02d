#pragma once

#include <QByteArray>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Process-wide settings that keep the resident memory down. An environment variable set by
// the user wins.
//
// limitMemoryUse(), in main before the toolkit starts (and by the benches' copy of the
// application), before the window exists:
// - Qt Quick sizes its texture atlas after the window (2048x1024 for one of 1280x720: 8 MB,
//   kept in RAM by software OpenGL, made for the splash screen's logo alone) and puts every
//   picture up to half its size in it. 512x512 (1 MB) still holds the logo and the icons;
//   a poster gets a texture of its own, freed with it.
// - A decoded picture is dropped once its texture is made (Qt keeps it by default, so that
//   the texture can be made again): the one window keeps its scene graph, and with it every
//   texture, for its whole life. A grid of posters then holds each picture once, not twice.
inline void limitMemoryUse()
{
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("512"));
        qputenv("QSG_ATLAS_HEIGHT", QByteArrayLiteral("512"));
    }
    if (!qEnvironmentVariableIsSet("QSG_TRANSIENT_IMAGES"))
        qputenv("QSG_TRANSIENT_IMAGES", QByteArrayLiteral("1"));
}

// returnLargeBlocks(), once the first window has drawn its first frame: glibc's malloc raises
// its mmap threshold each time a large block is freed, up to 32 MB, so that later pictures,
// textures and the driver's buffers come from the threads' arenas, whose holes stay
// resident. A fixed threshold gives each block of 128 KB or more (a decoded poster, its
// texture) a mapping of its own, returned to the system when freed. Not sooner: each such
// free makes every CPU that ran one of the program's threads drop its address cache, and the
// start, with its dozens of new threads (the driver's among them) freeing large blocks, took
// a third longer to its first frame with it. What the start left in the arenas goes back
// then, and the heaps' tops again go back at 128 KB, the threshold the raising had doubled.
inline void returnLargeBlocks()
{
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (!qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_"))
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
#endif
}
