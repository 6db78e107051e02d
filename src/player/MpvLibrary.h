#pragma once

#include <mpv/client.h>
#include <mpv/render_gl.h>

// The libmpv entry points the player uses, resolved at run time. libmpv and the codec
// libraries behind it take a quarter of a second to map; linked in, start-up would wait
// for them before the first frame. Loaded once, by whichever thread asks first.
struct MpvLibrary {
    // The loaded library; null when it cannot be loaded (the reason is logged once).
    static const MpvLibrary *get();

    decltype(&::mpv_create) create;
    decltype(&::mpv_initialize) initialize;
    decltype(&::mpv_terminate_destroy) terminateDestroy;
    decltype(&::mpv_set_option) setOption;
    decltype(&::mpv_set_option_string) setOptionString;
    decltype(&::mpv_set_property) setProperty;
    decltype(&::mpv_set_property_string) setPropertyString;
    decltype(&::mpv_set_property_async) setPropertyAsync;
    decltype(&::mpv_get_property_string) getPropertyString;
    decltype(&::mpv_observe_property) observeProperty;
    decltype(&::mpv_command) command;
    decltype(&::mpv_command_async) commandAsync;
    decltype(&::mpv_request_log_messages) requestLogMessages;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback;
    decltype(&::mpv_wait_event) waitEvent;
    decltype(&::mpv_error_string) errorString;
    decltype(&::mpv_free) free;
    decltype(&::mpv_render_context_create) renderContextCreate;
    decltype(&::mpv_render_context_free) renderContextFree;
    decltype(&::mpv_render_context_render) renderContextRender;
    decltype(&::mpv_render_context_get_info) renderContextGetInfo;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback;
};
