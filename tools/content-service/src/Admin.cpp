/*
 * Registers the control endpoints straight on the server, outside Api's pipeline, so these calls
 * are not logged, hit by faults or asked for a token there. The handlers keep references to the
 * state, faults, chaos and log, which must therefore outlive the server's use of them.
 */
#include "Admin.h"

#include "Api.h"
#include "Chaos.h"
#include "Faults.h"
#include "RequestLog.h"

#include <stdexcept>

void addAdminRoutes(httplib::Server &server, State &state, Faults &faults, Chaos &chaos, RequestLog &log)
{
    using httplib::Request;
    using httplib::Response;

    server.Post("/admin/reset", [&](const Request &, Response &res) {
        // Chaos stops before the faults are cleared, so that it draws no new delay after the
        // running ones are ended.
        chaos.stop();
        faults.clear();
        log.clear();
        try {
            state.reset();
        } catch (const std::runtime_error &e) {
            // Chaos, faults and log are already cleared when this 500 is sent; only the state
            // failed to reset.
            return reply::error(res, e.what(), 500);
        }
        reply::success(res, "Back to the fixtures.");
    });

    server.Post("/admin/fault", [&](const Request &req, Response &res) {
        try {
            // Text that is not JSON throws Json::exception; an invalid_argument brings its own
            // message to the caller.
            faults.set(Json::parse(req.body));
        } catch (const Json::exception &) {
            return reply::error(res, "A fault is a JSON object.", 400);
        } catch (const std::invalid_argument &e) {
            return reply::error(res, e.what(), 400);
        }
        reply::success(res, "Fault set.");
    });

    server.Delete("/admin/fault", [&](const Request &, Response &res) {
        faults.clear();
        reply::success(res, "Faults cleared.");
    });

    server.Post("/admin/chaos", [&](const Request &req, Response &res) {
        try {
            chaos.start(Json::parse(req.body));
        } catch (const Json::exception &) {
            return reply::error(res, "Chaos settings are a JSON object.", 400);
        } catch (const std::invalid_argument &e) {
            return reply::error(res, e.what(), 400);
        }
        reply::success(res, "Chaos on.");
    });

    // Chaos off; delays it drew end at once.
    server.Delete("/admin/chaos", [&](const Request &, Response &res) {
        chaos.stop();
        // This also drops faults that were set through /admin/fault.
        faults.clear();
        reply::success(res, "Chaos off.");
    });

    server.Get("/admin/chaos", [&](const Request &, Response &res) { reply::json(res, chaos.report()); });

    server.Get("/admin/requests", [&](const Request &, Response &res) { reply::json(res, log.entries()); });

    server.Delete("/admin/requests", [&](const Request &, Response &res) {
        log.clear();
        reply::success(res, "Request log cleared.");
    });
}
