// The account's watch history, as other devices of the account have reported it. This
// client only reads it; the history is per account, from the fixtures, until a reset.
#include "Api.h"
#include "Routes.h"

namespace {

using httplib::Request;
using httplib::Response;

void history(State &state, const Request &req, Response &res, const Session &session)
{
    if (!callerBody(req, res, session, "user_email", {}))
        return;
    const Json mine = state.with([&](Data &data) {
        Json found = Json::array();
        for (const Json &record : data.watched)
            if (record["user_email"] == session.email)
                found.push_back(record);
        return found;
    });
    reply::success(res, "Watch history.", {{"data", mine}});
}

} // namespace

void addWatchedRoutes(Api &api) { api.post("sub/watched/get", history); }
