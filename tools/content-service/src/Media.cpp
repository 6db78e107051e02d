#include "Media.h"

#include "Chaos.h"
#include "Faults.h"
#include "RequestLog.h"
#include "State.h"

namespace {

bool allowed(State &state, const httplib::Request &req)
{
    return state.with([&](Data &data) {
        for (const MediaRule &rule : data.mediaRules)
            if (req.path.starts_with(rule.prefix) && req.get_header_value(rule.header) != rule.value)
                return false;
        return true;
    });
}

} // namespace

bool addMediaRoutes(httplib::Server &server, const std::filesystem::path &dir, State &state, Faults &faults,
                    Chaos &chaos, RequestLog &log)
{
    // The library refuses paths that climb out of the mounted folder.
    if (!server.set_mount_point("/media/", dir.string()))
        return false;
    server.set_file_extension_and_mimetype_mapping("m3u8", "application/vnd.apple.mpegurl");
    server.set_file_extension_and_mimetype_mapping("ts", "video/mp2t");
    server.set_file_extension_and_mimetype_mapping("mp4", "video/mp4");
    server.set_file_extension_and_mimetype_mapping("mkv", "video/x-matroska");

    // Runs before the folder is looked at, so a fault or a refusal wins over the file.
    server.set_pre_routing_handler(
        [&state, &faults, &chaos, &log](const httplib::Request &req, httplib::Response &res) {
            using Outcome = httplib::Server::HandlerResponse;
            if (!req.path.starts_with("/media/"))
                return Outcome::Unhandled;
            // Logged too, so tests can tell whether the player asked for a stream at all.
            log.record(req);
            if (faults.apply(req.path, res))
                return Outcome::Handled;
            // Counted by kind of file: "media/*.ts".
            const auto dot = req.path.rfind('.');
            const auto drawn = chaos.draw("media/*" + (dot == std::string::npos ? std::string() : req.path.substr(dot)),
                                          Chaos::Area::Media);
            if (drawn.fault && faults.perform(*drawn.fault, res))
                return Outcome::Handled;
            if (!allowed(state, req)) {
                res.status = 403;
                res.set_content("This stream needs its request header.\n", "text/plain");
                return Outcome::Handled;
            }
            return Outcome::Unhandled;
        });
    return true;
}
