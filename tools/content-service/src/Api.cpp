/*
 * Puts the same steps around the endpoints below "/api/": log the request, apply a set fault, draw
 * chaos, run the handler, bend its answer. get() and post() wrap the handler in the token check
 * first and in the pipeline second, so a fault can take the place of a 401 too. The registered
 * lambdas hold this object's address, so it must live as long as the server serves.
 */
#include "Api.h"

#include "Chaos.h"
#include "Faults.h"
#include "RequestLog.h"

Api::Api(httplib::Server &server, State &state, Faults &faults, Chaos &chaos, RequestLog &log)
    : server_(server), state_(state), faults_(faults), chaos_(chaos), log_(log)
{}

void Api::get(const std::string &path, Handler handler)
{
    server_.Get("/api/" + path, pipeline(path, authenticated(std::move(handler))));
}

void Api::post(const std::string &path, Handler handler)
{
    server_.Post("/api/" + path, pipeline(path, authenticated(std::move(handler))));
}

void Api::publicGet(const std::string &path, PublicHandler handler)
{
    server_.Get("/api/" + path, pipeline(path, std::move(handler)));
}

void Api::publicPost(const std::string &path, PublicHandler handler)
{
    server_.Post("/api/" + path, pipeline(path, std::move(handler)));
}

// Call this after the other routes are added: httplib takes the first registered pattern that
// matches, and "/api/.*" matches them all. Unknown paths still pass through the log, faults and
// chaos.
void Api::addFallback()
{
    auto notFound = pipeline(
        "*", [](State &, const httplib::Request &, httplib::Response &res) { reply::error(res, "Not found.", 404); });
    const std::string any = "/api/.*";
    server_.Get(any, notFound);
    server_.Post(any, notFound);
    server_.Put(any, notFound);
    server_.Patch(any, notFound);
    server_.Delete(any, notFound);
}

httplib::Server::Handler Api::pipeline(const std::string &path, PublicHandler handler)
{
    // Area and name are worked out once, at registration; "images/ads/..." counts as Picture,
    // "sub/profile" as Api.
    const auto area = path.starts_with("images/") ? Chaos::Area::Picture : Chaos::Area::Api;
    return [this, handler = std::move(handler), name = endpointName(path), area](const httplib::Request &req,
                                                                                 httplib::Response &res) {
        log_.record(req);
        // True means the fault has settled the request, so neither chaos nor the handler runs; the
        // log has it already.
        if (faults_.apply(req.path, res))
            return;
        const Chaos::Draw drawn = chaos_.draw(name, area);
        // When perform() returns false, the request goes on to the real handler.
        if (drawn.fault && faults_.perform(*drawn.fault, res))
            return;
        handler(state_, req, res);
        // Bending comes last because it changes the answer the handler has just written.
        if (drawn.bendsAnswer)
            Chaos::bend(res, drawn);
    };
}

Api::PublicHandler Api::authenticated(Handler handler)
{
    return [handler = std::move(handler)](State &state, const httplib::Request &req, httplib::Response &res) {
        const auto session = state.session(bearerToken(req));
        if (!session)
            return reply::error(res, "Unauthenticated.", 401);
        handler(state, req, res, *session);
    };
}

// "Bearer abc" gives "abc"; a missing header or another scheme, even "bearer" in lower case, gives
// an empty string.
std::string bearerToken(const httplib::Request &req)
{
    static const std::string scheme = "Bearer ";
    const auto value = req.get_header_value("Authorization");
    return value.starts_with(scheme) ? value.substr(scheme.size()) : std::string();
}

std::optional<Json> jsonObjectBody(const httplib::Request &req)
{
    // Compares the beginning only, so "application/json; charset=utf-8" passes as well.
    if (!req.get_header_value("Content-Type").starts_with("application/json"))
        return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends as
    // nullopt below.
    Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object())
        return std::nullopt;
    return body;
}

// contains() must come first: reading a missing key of a const object is undefined in this
// library.
bool isText(const Json &object, const char *key) { return object.contains(key) && object[key].is_string(); }

// Gives the body only if the named fields are texts and the address is the session's own. On
// nullopt the answer is already written, so the caller just returns.
std::optional<Json> callerBody(const httplib::Request &req, httplib::Response &res, const Session &session,
                               const char *emailKey, std::initializer_list<const char *> texts)
{
    auto body = jsonObjectBody(req);
    bool complete = body && isText(*body, emailKey);
    for (const char *key : texts)
        complete = complete && isText(*body, key);
    if (!complete) {
        std::string names = emailKey;
        for (const char *key : texts)
            names += std::string(", ") + key;
        reply::invalid(res, "The request needs the text fields " + names + ".");
        return std::nullopt;
    }
    if ((*body)[emailKey].get<std::string>() != session.email) {
        reply::notYours(res);
        return std::nullopt;
    }
    return body;
}

namespace reply {

void json(httplib::Response &res, const Json &body, int status)
{
    res.status = status;
    // Invalid UTF-8 is replaced, since dump() would otherwise throw on it.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonContentType);
}

void success(httplib::Response &res, const std::string &message, Json fields)
{
    Json body = {{"status", "success"}, {"message", message}};
    // Merges the fields into the top level; a field named "status" or "message" would overwrite
    // the one set above.
    body.update(fields);
    json(res, body);
}

void error(httplib::Response &res, const std::string &message, int status)
{
    json(res, {{"status", "error"}, {"message", message}}, status);
}

void invalid(httplib::Response &res, const std::string &message) { error(res, message, 422); }

void notYours(httplib::Response &res) { error(res, "This e-mail address does not belong to the signed-in account."); }

} // namespace reply
