/*
 * Loads libmpv at run time and fills one table of function pointers from it. get() runs load() on
 * its first call, which opens the library and resolves the entry points by name. The outcome,
 * table or null, is kept for the rest of the process, so a failed load is not tried again.
 */
#include "MpvLibrary.h"

#include <QDebug>
#include <QLibrary>

namespace {

// The library of the API major version the player was built against, or the file that
// KOLMIRA_MPV_LIBRARY names (another build of libmpv; tests name one that cannot load).
// Called once. The library stays loaded for the process's life: a QLibrary going away
// does not unload it.
QLibrary *openLibrary()
{
    // The major version is in the upper 16 bits: 0x20003 gives 2, hence "libmpv-2" on Windows.
    constexpr int major = MPV_CLIENT_API_VERSION >> 16;
    const QString chosen = qEnvironmentVariable("KOLMIRA_MPV_LIBRARY");
    // Static because load() goes on using it through the returned pointer.
    static QLibrary library;
#ifdef Q_OS_WIN
    library.setFileName(chosen.isEmpty() ? QStringLiteral("libmpv-%1").arg(major) : chosen);
#else
    if (chosen.isEmpty())
        library.setFileNameAndVersion(QStringLiteral("mpv"), major);
    else
        library.setFileName(chosen);
#endif
    if (!library.load()) {
        qWarning().noquote() << "Failed to load the video player library:" << library.errorString();
        return nullptr;
    }
    return &library;
}

// Function is deduced from the table's member, so the pointer takes its signature from mpv's
// header. The cast checks nothing: name and member must belong together.
template<typename Function>
bool resolve(QLibrary &library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        qWarning().noquote() << "The video player library lacks" << name;
    return function != nullptr;
}

const MpvLibrary *load()
{
    QLibrary *library = openLibrary();
    if (!library)
        return nullptr;
    static MpvLibrary mpv;
    QLibrary &l = *library;
    bool complete = true;
    // &= does not short-circuit, so one run logs all the missing names instead of stopping at the
    // first.
    complete &= resolve(l, mpv.create, "mpv_create");
    complete &= resolve(l, mpv.initialize, "mpv_initialize");
    complete &= resolve(l, mpv.terminateDestroy, "mpv_terminate_destroy");
    complete &= resolve(l, mpv.setOption, "mpv_set_option");
    complete &= resolve(l, mpv.setOptionString, "mpv_set_option_string");
    complete &= resolve(l, mpv.setProperty, "mpv_set_property");
    complete &= resolve(l, mpv.setPropertyString, "mpv_set_property_string");
    complete &= resolve(l, mpv.setPropertyAsync, "mpv_set_property_async");
    complete &= resolve(l, mpv.getPropertyString, "mpv_get_property_string");
    complete &= resolve(l, mpv.observeProperty, "mpv_observe_property");
    complete &= resolve(l, mpv.command, "mpv_command");
    complete &= resolve(l, mpv.commandAsync, "mpv_command_async");
    complete &= resolve(l, mpv.requestLogMessages, "mpv_request_log_messages");
    complete &= resolve(l, mpv.setWakeupCallback, "mpv_set_wakeup_callback");
    complete &= resolve(l, mpv.waitEvent, "mpv_wait_event");
    complete &= resolve(l, mpv.errorString, "mpv_error_string");
    complete &= resolve(l, mpv.free, "mpv_free");
    complete &= resolve(l, mpv.renderContextCreate, "mpv_render_context_create");
    complete &= resolve(l, mpv.renderContextFree, "mpv_render_context_free");
    complete &= resolve(l, mpv.renderContextRender, "mpv_render_context_render");
    complete &= resolve(l, mpv.renderContextGetInfo, "mpv_render_context_get_info");
    complete &= resolve(l, mpv.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    // A table with gaps is never handed out; callers test the table for null, not its single
    // pointers.
    return complete ? &mpv : nullptr;
}

} // namespace

const MpvLibrary *MpvLibrary::get()
{
    // The language runs this initialization once, even with several threads: one that arrives
    // during the preload waits for it to finish and gets the same result.
    static const MpvLibrary *const library = load();
    return library;
}
