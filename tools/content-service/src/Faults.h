#pragma once

#include "Json.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

// What tests make the service do wrong on one path.
struct Fault {
    int delayMs = 0;                            // wait this long before answering
    std::optional<int> status;                  // answer with this status instead of the real answer
    std::optional<std::string> body;            // answer with this raw body instead of the real answer
    bool close = false;                         // announce the whole body, send half, drop the connection
    std::map<std::string, std::string> headers; // added to the answer (real or replaced)
    std::string contentType = kJsonContentType; // of a replaced answer
    int trickleMs = 0;                          // the replaced body sent one byte at a time, this far apart
    bool endless = false;                       // the replaced body sent again and again, without a length

    bool replacesAnswer() const { return status || body || close || trickleMs > 0 || endless; }
};

class Faults
{
public:
    // Sets the fault of one path from an admin request {"path", "delay_ms", "status", "body",
    // "body_base64", "body_repeat", "content_type", "headers", "close", "trickle_ms",
    // "endless"}. Throws std::invalid_argument naming what is wrong with it.
    void set(const Json &request);

    // Removes every fault and lets requests that are waiting out a delay go on at once.
    void clear();

    // For shutdown: delays end at once, now and later.
    void stop();

    // Applies the fault of this path, if there is one: waits out its delay, then, when the
    // fault replaces the answer, writes that answer. True when res holds the answer.
    bool apply(const std::string &path, httplib::Response &res);
    // The same for a fault of no path (the chaos run's).
    bool perform(const Fault &fault, httplib::Response &res);

private:
    // False when the wait was cut short by clear() or stop().
    bool wait(int delayMs);
    // A body that the connection's worker writes slowly or without end; it stops when the
    // client goes away or at clear() and stop().
    void writeStreamed(httplib::Response &res, const Fault &fault);
    // True once clear() (after `generation`) or stop() was called.
    bool ended(unsigned generation);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Fault> faults_;
    unsigned generation_ = 0;
    bool stopped_ = false;
};
