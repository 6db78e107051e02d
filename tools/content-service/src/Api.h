#pragma once

#include "Json.h"
#include "State.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

class Chaos;
class Faults;
class RequestLog;

// Registers the "/api/" endpoints. Every request through here is logged for tests, may be
// faulted by them and, unless the endpoint is public, needs a bearer token from "login".
class Api
{
public:
    using Handler = std::function<void(State &, const httplib::Request &, httplib::Response &, const Session &)>;
    using PublicHandler = std::function<void(State &, const httplib::Request &, httplib::Response &)>;

    Api(httplib::Server &server, State &state, Faults &faults, Chaos &chaos, RequestLog &log);

    // path is a regular expression below "/api/", e.g. "sub/favourite/delete/(\\d+)".
    void get(const std::string &path, Handler handler);
    void post(const std::string &path, Handler handler);
    void publicGet(const std::string &path, PublicHandler handler);
    void publicPost(const std::string &path, PublicHandler handler);

    // Answers every other "/api/" request with a 404 envelope; call after the endpoints.
    void addFallback();

private:
    // path: the endpoint's pattern, which names it in the chaos run's counts.
    httplib::Server::Handler pipeline(const std::string &path, PublicHandler handler);
    static PublicHandler authenticated(Handler handler);

    httplib::Server &server_;
    State &state_;
    Faults &faults_;
    Chaos &chaos_;
    RequestLog &log_;
};

// The token of an "Authorization: Bearer <token>" header, or "".
std::string bearerToken(const httplib::Request &req);

// The body when it is a JSON object sent as "application/json".
std::optional<Json> jsonObjectBody(const httplib::Request &req);

bool isText(const Json &object, const char *key);

// The JSON body when it has the named text members and its e-mail member names the caller's
// own account; otherwise answers the request (422, or a refusal) and gives nothing.
std::optional<Json> callerBody(const httplib::Request &req, httplib::Response &res, const Session &session,
                               const char *emailKey, std::initializer_list<const char *> texts);

// Answers in the service's envelope: {"status", "message", ...}.
namespace reply {
void json(httplib::Response &res, const Json &body, int status = 200);
// fields are added after "status" and "message", e.g. {"data", ...}.
void success(httplib::Response &res, const std::string &message, Json fields = Json::object());
// A refusal: HTTP 200 and "status" "error", the way the service declines a request.
void error(httplib::Response &res, const std::string &message, int status = 200);
// A body without the members the endpoint needs.
void invalid(httplib::Response &res, const std::string &message);
// The body names an account other than the caller's.
void notYours(httplib::Response &res);
} // namespace reply
