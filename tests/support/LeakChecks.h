#pragma once

// LeakSanitizer in a program that shows windows: what the toolkit and the system libraries
// under it allocate once and keep until the process ends is not reported; leaks of our own
// code are. Include in one file of a program that runs with ASAN_OPTIONS=detect_leaks=1.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <QtGlobal>
#include <sanitizer/lsan_interface.h>
#define KOLMIRA_LEAK_CHECKS 1

// The software OpenGL driver is unloaded before the check at exit, which then reports what
// it kept under no name at all; loaded for good, the list below names it.
inline void keepGraphicsDriverLoaded()
{
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n" // the font configuration, built once
           "leak:libdbus-1.so\n"     // the session bus connection of the platform theme
           "leak:libEGL_mesa.so\n"   // the software OpenGL driver's per-process state
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libxcb.so\n"
           "leak:libSDL2-2.0.so\n" // initialised by the video player's audio and video outputs
           // Debian 13's sndio opens its ALSA device with a log output of ALSA's that it never
           // closes (40 bytes each time the video player opens its audio output).
           "leak:libsndio.so\n"
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
           // Made once and kept to the end by Qt 6.8: the xcb platform's desktop services (a
           // D-Bus watcher) and the picture reader's thread, made by the first picture. Both
           // are recognised in the allocation's whole stack (below).
           "leak:QGenericUnixServices::QGenericUnixServices\n"
           "leak:QQuickPixmap::load\n"
#endif
        ;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The toolkit's libraries keep no frame pointers: only the slow unwinder takes an allocation's
// stack through them to the names above. (With gcc 12's unwinder, as on Debian 12, the slow
// one can deadlock threads that unwind while a library loads; gcc 14's does not.)
extern "C" const char *__asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif
#else
// Outside the sanitizer's builds nothing is checked at exit.
inline void keepGraphicsDriverLoaded() {}
#endif
