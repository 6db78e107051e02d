// Live TV: channel categories, the channels of a category and the sources of a channel.
#include "Api.h"
#include "Pages.h"
#include "Routes.h"

namespace {

using httplib::Request;
using httplib::Response;

// Ids are compared as text: the fixtures hold some as numbers and some as text, as the
// real service does.
std::string idText(const Json &id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

void categories(State &state, const Request &, Response &res, const Session &)
{
    const Json list = state.with([](Data &data) { return data.channels["categories"]; });
    reply::success(res, "Channel categories.", {{"data", list}});
}

// Every channel in one page: the client reads no further pages here.
void channels(State &state, const Request &req, Response &res, const Session &)
{
    const std::string category = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
    const Json list = state.with([&](Data &data) {
        Json found = Json::array();
        for (const Json &channel : data.channels["channels"])
            if (category.empty() || idText(channel["category_id"]) == category)
                found.push_back(channel);
        return found;
    });
    reply::success(res, "Channels.", {{"data", onlyPage(list)}});
}

void sources(State &state, const Request &req, Response &res, const Session &)
{
    const std::string id = req.matches[1];
    const auto found = state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &channel : data.channels["channels"])
            if (idText(channel["id"]) == id)
                return channel["sources"];
        return std::nullopt;
    });
    if (!found)
        return reply::error(res, "Channel not found.");
    reply::success(res, "Channel sources.", {{"data", *found}});
}

} // namespace

void addChannelRoutes(Api &api)
{
    api.get("sub/channel/category/get", categories);
    api.get("sub/channel/get", channels);
    api.get("sub/channel/get/([^/]+)", channels);
    api.post(R"(sub/channel/source/get/(\d+))", sources);
}
