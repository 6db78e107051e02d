// Football highlights, newest first, in pages.
#include "Api.h"
#include "Pages.h"
#include "Routes.h"

namespace {

using httplib::Request;
using httplib::Response;

// Fewer than the fixtures hold, so that a second page exists (the client only reads the first).
constexpr long long kPerPage = 24;

void highlights(State &state, const Request &req, Response &res, const Session &)
{
    const Json all = state.with([](Data &data) { return data.highlights["highlights"]; });
    reply::success(res, "Highlights.", {{"data", pageOf(all, pageNumber(req.get_param_value("page")), kPerPage)}});
}

} // namespace

void addHighlightRoutes(Api &api) { api.get("sub/live/highlight/get", highlights); }
