// Login, session check, devices, profile and logout.
#include "Api.h"
#include "Routes.h"

namespace {

using httplib::Request;
using httplib::Response;

// Checks the password and stores the new token in one with() call, and writes the answer after it.
// An unknown address and a wrong password get the same message, so a client cannot tell them
// apart.
void login(State &state, const Request &req, Response &res)
{
    const auto body = jsonObjectBody(req);
    if (!body || !isText(*body, "email") || !isText(*body, "password"))
        return reply::invalid(res, "The email and password fields are required.");
    const auto email = (*body)["email"].get<std::string>();
    const auto password = (*body)["password"].get<std::string>();

    const auto granted = state.with([&](Data &data) -> std::optional<Json> {
        const auto account = data.accounts.find(email);
        if (account == data.accounts.end() || account->second.password != password)
            return std::nullopt;
        const auto token = newToken();
        data.tokens[token] = email;
        return Json{{"api_token", token}, {"data", account->second.profile}};
    });
    if (!granted)
        return reply::error(res, "These credentials do not match our records.");
    reply::success(res, "Login successful.", *granted);
}

// Unlike the other endpoints, a refused token is answered with HTTP 200 and "status"
// "error": clients tell "session over, sign in again" apart from "service broken" by it.
void checkAuth(State &state, const Request &req, Response &res)
{
    // Registered as a public route because the token check of the other routes would answer 401
    // before this code could send its 200.
    const auto session = state.session(bearerToken(req));
    if (!session)
        return reply::error(res, "Unauthenticated.");
    reply::success(res, "Authenticated.", {{"data", {{"email", session->email}}}});
}

// Registers a device under its device_id, or renames it when the account already has that id. With
// a limit of 2 and two devices stored, sending one of them again succeeds, while a third id is
// refused.
void addDevice(State &state, const Request &req, Response &res, const Session &session)
{
    const auto body = callerBody(req, res, session, "user_email", {"device_id", "device_name"});
    if (!body)
        return;
    const auto deviceId = (*body)["device_id"].get<std::string>();
    const auto deviceName = (*body)["device_name"].get<std::string>();

    state.with([&](Data &data) {
        // at() throws for an address without an account, so a session's email must name an
        // existing one.
        Account &account = data.accounts.at(session.email);
        for (Json &device : account.devices) {
            if (device["device_id"] == deviceId) {
                device["device_name"] = deviceName;
                return reply::success(res, "Device already registered.");
            }
        }
        // Tested after the search, so that a known device is still accepted when the account is
        // full.
        if (account.devices.size() >= account.deviceLimit)
            return reply::error(
                res, "Device limit reached: this account may use " + std::to_string(account.deviceLimit) + " devices.");
        // The id is taken from the counter only here, so a refused or repeated registration uses
        // none.
        account.devices.push_back({{"id", data.nextDeviceId++},
                                   {"user_email", session.email},
                                   {"device_id", deviceId},
                                   {"device_name", deviceName}});
        reply::success(res, "Device added.");
    });
}

// Searches the caller's own list only: a device_id registered under another account gives "Device
// not found."
void deleteDevice(State &state, const Request &req, Response &res, const Session &session)
{
    const auto body = callerBody(req, res, session, "user_email", {"device_id"});
    if (!body)
        return;
    const auto deviceId = (*body)["device_id"].get<std::string>();

    state.with([&](Data &data) {
        auto &devices = data.accounts.at(session.email).devices;
        const auto erased = std::erase_if(devices, [&](const Json &device) { return device["device_id"] == deviceId; });
        if (erased == 0)
            return reply::error(res, "Device not found.");
        reply::success(res, "Device deleted.");
    });
}

void listDevices(State &state, const Request &req, Response &res, const Session &session)
{
    if (!callerBody(req, res, session, "user_email", {}))
        return;
    // Returns a copy, so nothing refers to the shared data once with() has ended. The list becomes
    // a JSON array, an empty one when the account has no devices.
    const Json devices = state.with([&](Data &data) {
        const auto &list = data.accounts.at(session.email).devices;
        return Json(list);
    });
    reply::success(res, "Devices of the account.", {{"data", devices}});
}

void profile(State &state, const Request &req, Response &res, const Session &session)
{
    if (!callerBody(req, res, session, "email", {}))
        return;
    const Json record = state.with([&](Data &data) { return data.accounts.at(session.email).profile; });
    // Here "data" is an array with the one record in it, while login sends the profile itself as
    // "data".
    reply::success(res, "Profile of the account.", {{"data", Json::array({record})}});
}

// Ends only the session whose token came with this request; tokens from the account's other logins
// stay in the table.
void logout(State &state, const Request &, Response &res, const Session &session)
{
    state.with([&](Data &data) { data.tokens.erase(session.token); });
    reply::success(res, "Logged out.");
}

} // namespace

// Paths are given without "/api/", which Api adds. Login is public because the caller has no token
// yet; routes added with post() reach their handler only with a valid session.
void addAccountRoutes(Api &api)
{
    api.publicPost("login", login);
    api.publicGet("user/check-auth", checkAuth);
    api.post("sub/device/add", addDevice);
    api.post("sub/device/delete", deleteDevice);
    api.post("sub/device/get", listDevices);
    api.post("sub/profile", profile);
    api.post("sub/logout", logout);
}
