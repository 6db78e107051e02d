// Live football: leagues, the matches of a league (asked for by its name) and the sources
// of a match.
#include "Api.h"
#include "Pages.h"
#include "Routes.h"

namespace {

using httplib::Request;
using httplib::Response;

// A match as the match list shows it: without its sources, which have their own endpoint.
Json listed(Json match)
{
    match.erase("sources");
    return match;
}

void leagues(State &state, const Request &, Response &res, const Session &)
{
    const Json list = state.with([](Data &data) { return data.football["leagues"]; });
    reply::success(res, "Football leagues.", {{"data", list}});
}

// The league name arrives percent-decoded; nothing after the slash means every league.
void matches(State &state, const Request &req, Response &res, const Session &)
{
    const std::string league = req.matches[1];
    const Json list = state.with([&](Data &data) {
        Json found = Json::array();
        for (const Json &match : data.football["matches"])
            if (league.empty() || match["leagues"] == league)
                found.push_back(listed(match));
        return found;
    });
    reply::success(res, "Football matches.", {{"data", onlyPage(list)}});
}

void sources(State &state, const Request &req, Response &res, const Session &)
{
    const long long id = std::stoll(req.matches[1]);
    const auto found = state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &match : data.football["matches"])
            if (match["id"] == id)
                return match["sources"];
        return std::nullopt;
    });
    if (!found)
        return reply::error(res, "Match not found.");
    reply::success(res, "Match sources.", {{"data", *found}});
}

} // namespace

void addFootballRoutes(Api &api)
{
    api.get("sub/live/football/league/get", leagues);
    api.get("sub/live/football/get/(.*)", matches);
    api.get(R"(sub/live/football/source/get/(\d{1,15}))", sources);
}
