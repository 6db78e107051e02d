// The settings document: advertising, announcement, marquee and update offer.
#include "Api.h"
#include "Routes.h"

namespace {

void allSettings(State &state, const httplib::Request &, httplib::Response &res, const Session &)
{
    const Json settings = state.with([](Data &data) { return data.settings; });
    reply::success(res, "Settings loaded.", {{"setting", settings}});
}

} // namespace

void addSettingsRoutes(Api &api) { api.get("sub/setting/all", allSettings); }
