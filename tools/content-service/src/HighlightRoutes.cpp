// Football highlights, newest first, in pages.
#include "Api.h"
#include "Routes.h"

#include <charconv>

namespace {

using httplib::Request;
using httplib::Response;

// Fewer than the fixtures hold, so that a second page exists (the client only reads the first).
constexpr long long kPerPage = 24;

long long pageNumber(const std::string &text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 1;
}

void highlights(State &state, const Request &req, Response &res, const Session &) {
  const long long page = pageNumber(req.get_param_value("page"));
  const Json all = state.with([](Data &data) { return data.highlights["highlights"]; });
  const long long total = static_cast<long long>(all.size());
  const long long first = std::min(total, (page - 1) * kPerPage);
  const long long last = std::min(total, first + kPerPage);
  reply::success(res, "Highlights.",
                 {{"data",
                   {{"current_page", page},
                    {"data", Json(all.begin() + first, all.begin() + last)},
                    {"per_page", kPerPage},
                    {"last_page", std::max(1LL, (total + kPerPage - 1) / kPerPage)},
                    {"total", total}}}});
}

} // namespace

void addHighlightRoutes(Api &api) {
  api.get("sub/live/highlight/get", highlights);
}
