#include "RequestLog.h"

#include <algorithm>
#include <cctype>

namespace {

// A long-running demo should not grow without bound; tests clear the log long before this.
constexpr std::size_t kMaxEntries = 10000;

} // namespace

void RequestLog::record(const httplib::Request &req)
{
    Json headers = Json::object();
    for (const auto &[name, value] : req.headers) {
        // The library files the peer's address among the headers; it was never sent.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
            continue;
        // Names are case-insensitive and clients differ in the case they send: the log
        // keeps them in lower case, so a reader looks each up one way.
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        auto &slot = headers[lower];
        slot = slot.is_null() ? value : slot.get<std::string>() + ", " + value;
    }
    Json entry = {{"method", req.method}, {"path", req.target}, {"headers", std::move(headers)}, {"body", req.body}};
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > kMaxEntries)
        entries_.pop_front();
}

Json RequestLog::entries() const
{
    std::lock_guard lock(mutex_);
    return Json(entries_);
}

void RequestLog::clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
}
