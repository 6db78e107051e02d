// The stand-in content service: HTTPS on 127.0.0.1, state from fixture files, admin
// endpoints for tests. Usage in ../README.md.
#include "Admin.h"
#include "Api.h"
#include "Chaos.h"
#include "Faults.h"
#include "Media.h"
#include "RequestLog.h"
#include "Routes.h"
#include "State.h"
#include "StopSignals.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace {

// Requests held back by a delay fault each keep a worker busy; others must still get through.
constexpr std::size_t kWorkers = 32;
constexpr const char *kHost = "127.0.0.1";

// What the command line leaves unset keeps these values; port 0 asks for a free port, and without
// `media` no media routes are added.
struct Options {
    int port = 0;
    std::string cert = KOLMIRA_CONTENT_CERT_DIR "/server.pem";
    std::string key = KOLMIRA_CONTENT_CERT_DIR "/server.key";
    std::filesystem::path fixtures = KOLMIRA_CONTENT_FIXTURES_DIR;
    std::optional<std::filesystem::path> media;
    bool plain = false; // http without TLS
};

void usage(std::FILE *to)
{
    std::fprintf(to,
                 "usage: kolmira-content-service [--port N] [--cert FILE --key FILE | --plain]\n"
                 "                              [--fixtures DIR] [--media DIR]\n"
                 "Listens on https://127.0.0.1:N/api/ (N = 0 or absent: a free port);\n"
                 "with --plain on http://127.0.0.1:N/api/, without TLS.\n");
}

// Gives nothing after printing what was wrong, and main then adds the usage text and exits with 2.
// An option given twice keeps its last value.
std::optional<Options> parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            usage(stdout);
            std::exit(0);
        }
        if (name == "--plain") {
            options.plain = true;
            continue;
        }
        static const std::set<std::string> known = {"--port", "--cert", "--key", "--fixtures", "--media"};
        // Unknown names are turned away before a value is looked for, which also lets the last
        // `else` below stand for --media alone.
        if (!known.contains(name)) {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", name.c_str());
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--cert --key" makes "--key" the
        // certificate path.
        const std::string value = argv[++i];
        if (name == "--port") {
            char *end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "80x" leaves `end` at "x". An
            // empty value leaves `end` at the terminator with port 0 and needs its own test. A
            // number too large for long comes back as LONG_MAX and fails the range check.
            if (value.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "--port takes a number from 0 to 65535\n");
                return std::nullopt;
            }
            options.port = static_cast<int>(port);
        } else if (name == "--cert") {
            options.cert = value;
        } else if (name == "--key") {
            options.key = value;
        } else if (name == "--fixtures") {
            options.fixtures = value;
        } else {
            options.media = value;
        }
    }
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    const auto options = parse(argc, argv);
    if (!options) {
        usage(stderr);
        return 2;
    }

    StopSignals stopSignals;

    // SSLServer derives from Server, so everything after this choice is the same with and without
    // TLS.
    std::unique_ptr<httplib::Server> listener;
    if (options->plain)
        listener = std::make_unique<httplib::Server>();
    else
        listener = std::make_unique<httplib::SSLServer>(options->cert.c_str(), options->key.c_str());
    httplib::Server &server = *listener;
    if (!server.is_valid()) {
        std::fprintf(stderr, "cannot use the certificate %s with the key %s\n", options->cert.c_str(),
                     options->key.c_str());
        return 1;
    }
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // An idle kept-alive connection holds its worker, and the server waits for every worker
    // when it stops: keep idle connections short so that stopping takes a second at most.
    server.set_keep_alive_timeout(1);
    // An answer goes out whole at once: with Nagle's rule the body waited for the client's
    // delayed acknowledgement of the headers, some 40 ms on every request.
    server.set_tcp_nodelay(true);

    const int port = options->port == 0             ? server.bind_to_any_port(kHost)
        : server.bind_to_port(kHost, options->port) ? options->port
                                                    : -1;
    if (port <= 0) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", kHost, options->port);
        return 1;
    }
    const std::string origin
        = (options->plain ? "http://" : "https://") + std::string(kHost) + ":" + std::to_string(port);

    // State holds a mutex and cannot be moved; the optional lets it be built in place inside the
    // try block and still live until main returns.
    std::optional<State> state;
    try {
        state.emplace(options->fixtures, origin);
    } catch (const std::runtime_error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Faults faults;
    Chaos chaos;
    RequestLog log;

    Api api(server, *state, faults, chaos, log);
    addAccountRoutes(api);
    addSettingsRoutes(api);
    addFavouriteRoutes(api);
    addChannelRoutes(api);
    addFootballRoutes(api);
    addHighlightRoutes(api);
    addLogoRoutes(api);
    addSerieRoutes(api);
    addSerieArtRoutes(api);
    addWatchedRoutes(api);
    addMovieRoutes(api);
    addPosterRoutes(api);
    addAdRoutes(api);
    // httplib tries handlers in the order they were registered, so routes added through `api`
    // belong above this call.
    api.addFallback();
    addAdminRoutes(server, *state, faults, chaos, log);
    if (options->media && !addMediaRoutes(server, *options->media, *state, faults, chaos, log)) {
        std::fprintf(stderr, "cannot serve media from %s\n", options->media->string().c_str());
        return 1;
    }

    // Method and path only: headers and bodies may carry tokens and passwords.
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
    // Rethrowing is the way to reach the message inside an exception_ptr; something not derived
    // from std::exception keeps "unknown failure". The detail goes to stderr only, and the client
    // gets a plain 500.
    server.set_exception_handler([](const httplib::Request &req, httplib::Response &res, std::exception_ptr failure) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {}
        std::fprintf(stderr, "%s %s failed: %s\n", req.method.c_str(), req.path.c_str(), what.c_str());
        reply::error(res, "Internal error.", 500);
    });

    // Shared with the signal thread: tells its wait loop that the server has already ended and
    // will not start running.
    std::atomic<bool> finished = false;
    stopSignals.watch([&] {
        faults.stop();
        // A signal that comes while starting up waits for the server to run.
        while (!finished && !server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });

    // Printed once the port is bound, so a program that started the service with port 0 can read
    // the address here. The flush matters when stdout is a pipe, where the line would otherwise
    // stay in the buffer.
    std::printf("listening on %s/api/\n", origin.c_str());
    std::fflush(stdout);
    // Blocks until `server.stop()` is called or listening fails.
    const bool clean = server.listen_after_bind();
    // Must be set before `end()`, which wakes the signal thread into the lambda above: with the
    // server no longer running and `finished` still false, its loop would never leave and the join
    // would hang.
    finished = true;
    // Joined here, not left to the destructor: `stopSignals` was declared first and is destroyed
    // last, after the server, `faults` and `finished` that the lambda refers to.
    stopSignals.end();
    return clean ? 0 : 1;
}
