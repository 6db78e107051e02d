#pragma once

#include <QByteArray>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Process-wide settings that keep the resident memory down, made in main before the toolkit
// starts (and by the benches' copy of the application), before the window exists. An
// environment variable set by the user wins.
// - Qt Quick sizes its texture atlas after the window (2048x1024 for one of 1280x720: 8 MB,
//   kept in RAM by software OpenGL, made for the splash screen's logo alone) and puts every
//   picture up to half its size in it. 512x512 (1 MB) still holds the logo and the icons;
//   a poster gets a texture of its own, freed with it.
// - A decoded picture is dropped once its texture is made (Qt keeps it by default, so that
//   the texture can be made again): the one window keeps its scene graph, and with it every
//   texture, for its whole life. A grid of posters then holds each picture once, not twice.
// - glibc's malloc raises its mmap threshold each time a large block is freed, up to 32 MB,
//   so that later pictures, textures and the driver's buffers come from the threads' arenas,
//   whose holes stay resident. A fixed threshold gives each block of 128 KB or more (a
//   decoded poster, its texture) a mapping of its own, returned to the system when freed.
inline void limitMemoryUse()
{
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("512"));
        qputenv("QSG_ATLAS_HEIGHT", QByteArrayLiteral("512"));
    }
    if (!qEnvironmentVariableIsSet("QSG_TRANSIENT_IMAGES"))
        qputenv("QSG_TRANSIENT_IMAGES", QByteArrayLiteral("1"));
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
