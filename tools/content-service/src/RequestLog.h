#pragma once

#include "Json.h"

#include <httplib.h>

#include <deque>
#include <mutex>

// The "/api/" requests received, as tests read them back: method, path with query, headers
// and body. Kept in memory only; the service listens on loopback alone.
class RequestLog
{
public:
    void record(const httplib::Request &req);
    Json entries() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<Json> entries_;
};
