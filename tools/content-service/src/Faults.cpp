#include "Faults.h"

#include <chrono>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxBody = 64u << 20;

// Compares as long long before narrowing, so 3000000000 is refused rather than wrapped into an
// int. at() throws for a missing key, so callers test contains() first.
int integer(const Json &request, const char *key, int minimum)
{
    const Json &value = request.at(key);
    if (!value.is_number_integer() || value.get<long long>() < minimum
        || value.get<long long>() > std::numeric_limits<int>::max())
        throw std::invalid_argument(std::string("\"") + key + "\" must be an integer of at least "
                                    + std::to_string(minimum));
    return value.get<int>();
}

// The caller must have checked that the key exists: operator[] on a const object does not allow a
// missing one.
bool boolean(const Json &request, const char *key)
{
    if (!request[key].is_boolean())
        throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
    return request[key].get<bool>();
}

// Collects six bits per character and writes a byte whenever eight are there. "QUI=" gives 16, 20
// and 8: after two characters 1044 >> 4 is 65, "A"; after the third comes 66, "B", and the two
// bits left over are dropped at "=". Spaces and line breaks are refused like other characters
// outside the alphabet.
std::string fromBase64(const std::string &text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const auto at = alphabet.find(c);
        if (at == std::string::npos)
            throw std::invalid_argument("\"body_base64\" is not base64");
        bits = (bits << 6) | unsigned(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(char((bits >> count) & 0xff));
        }
    }
    return out;
}

Fault parse(const Json &request)
{
    static const std::set<std::string> known
        = {"path",         "delay_ms", "status", "body",       "body_base64", "body_repeat",
           "content_type", "headers",  "close",  "trickle_ms", "endless"};
    // Refusing unknown members makes a misspelt one fail loudly instead of setting a fault that
    // does less than the test expects.
    for (const auto &member : request.items())
        if (!known.contains(member.key()))
            throw std::invalid_argument("unknown member \"" + member.key() + "\"");

    Fault fault;
    if (request.contains("delay_ms"))
        fault.delayMs = integer(request, "delay_ms", 0);
    if (request.contains("status")) {
        fault.status = integer(request, "status", 100);
        if (*fault.status > 599)
            throw std::invalid_argument("\"status\" must be an HTTP status");
    }
    if (request.contains("body") && request.contains("body_base64"))
        throw std::invalid_argument("\"body\" and \"body_base64\" exclude each other");
    if (request.contains("body") || request.contains("body_base64")) {
        const char *key = request.contains("body") ? "body" : "body_base64";
        if (!request[key].is_string())
            throw std::invalid_argument(std::string("\"") + key + "\" must be text");
        const auto piece = request.contains("body") ? request["body"].get<std::string>()
                                                    : fromBase64(request["body_base64"].get<std::string>());
        const int repeat = request.contains("body_repeat") ? integer(request, "body_repeat", 1) : 1;
        // Checked before anything is built, so an oversized request costs no memory for the
        // repeated body. 1024 bytes repeated 65536 times is exactly the limit and passes; one more
        // repeat is refused.
        if (piece.size() * repeat > kMaxBody)
            throw std::invalid_argument("a fault's body may hold at most 64 MB");
        // An empty "body" still sets the optional, so it replaces the real answer with an empty
        // one.
        fault.body.emplace();
        fault.body->reserve(piece.size() * repeat);
        for (int i = 0; i < repeat; ++i)
            fault.body->append(piece);
    } else if (request.contains("body_repeat")) {
        throw std::invalid_argument("\"body_repeat\" needs a \"body\"");
    }
    if (request.contains("close"))
        fault.close = boolean(request, "close");
    if (request.contains("endless"))
        fault.endless = boolean(request, "endless");
    if (request.contains("trickle_ms"))
        fault.trickleMs = integer(request, "trickle_ms", 1);
    // Each of the three is its own way of sending the body, and perform() can follow only one. A
    // "close" or "endless" given as false does not count.
    if (int(fault.close) + int(fault.endless) + int(fault.trickleMs > 0) > 1)
        throw std::invalid_argument("\"close\", \"endless\" and \"trickle_ms\" exclude each other");
    if (request.contains("content_type")) {
        if (!request["content_type"].is_string())
            throw std::invalid_argument("\"content_type\" must be text");
        fault.contentType = request["content_type"].get<std::string>();
    }
    if (request.contains("headers")) {
        const Json &headers = request["headers"];
        if (!headers.is_object())
            throw std::invalid_argument("\"headers\" must be an object of texts");
        for (const auto &header : headers.items()) {
            if (!header.value().is_string())
                throw std::invalid_argument("\"headers\" must be an object of texts");
            fault.headers[header.key()] = header.value().get<std::string>();
        }
    }
    return fault;
}

// An answer cut off halfway: sent in chunks, the connection dropped after the first, so
// the last chunk that would end it never comes. (Cut off under an announced length instead,
// some versions of the library hold the connection for its idle time-out and send nothing.)
void writeTruncated(httplib::Response &res, std::string whole)
{
    if (whole.empty())
        whole = R"({"status":"success","message":"this answer is cut off before its end"})";
    const std::size_t half = whole.size() / 2;
    res.set_chunked_content_provider(kJsonContentType,
                                     [whole = std::move(whole), half](std::size_t offset, httplib::DataSink &sink) {
                                         // Returning false makes the server drop the connection.
                                         return offset == 0 && half > 0 && sink.write(whole.data(), half);
                                     });
}

} // namespace

void Faults::set(const Json &request)
{
    if (!request.is_object() || !request.contains("path") || !request["path"].is_string()
        || !request["path"].get<std::string>().starts_with('/'))
        throw std::invalid_argument("a fault needs a \"path\" beginning with \"/\"");
    // Parsed before locking: a bad request throws and leaves the path's earlier fault in place. A
    // good one replaces that fault entirely; members are not merged.
    Fault fault = parse(request);
    std::lock_guard lock(mutex_);
    faults_[request["path"].get<std::string>()] = std::move(fault);
}

void Faults::clear()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
    // Waiters compare this number with the one they started with, so they wake for good even if a
    // new fault is set right afterwards.
    ++generation_;
    wake_.notify_all();
}

void Faults::stop()
{
    std::lock_guard lock(mutex_);
    // Nothing resets the flag, so later waits return at once too.
    stopped_ = true;
    wake_.notify_all();
}

bool Faults::wait(int delayMs)
{
    std::unique_lock lock(mutex_);
    const unsigned generation = generation_;
    // wait_for() releases the mutex while sleeping and returns the condition's value, hence the
    // negation: true means the full delay has passed. The condition is tested before the first
    // sleep and after each wake-up, so a spurious one does not end the delay.
    return !wake_.wait_for(lock, std::chrono::milliseconds(delayMs),
                           [&] { return stopped_ || generation_ != generation; });
}

bool Faults::apply(const std::string &path, httplib::Response &res)
{
    Fault fault;
    {
        std::lock_guard lock(mutex_);
        auto found = faults_.find(path);
        if (found == faults_.end())
            return false;
        // Copied so that the lock is gone before perform(): its wait() takes the same mutex, which
        // is not recursive, and clear() may erase the entry meanwhile.
        fault = found->second;
    }
    return perform(fault, res);
}

bool Faults::perform(const Fault &fault, httplib::Response &res)
{
    // A delay cut short drops the rest of the fault, headers included, and the endpoint answers as
    // usual.
    if (fault.delayMs > 0 && !wait(fault.delayMs))
        return false;
    for (const auto &[name, value] : fault.headers)
        res.set_header(name, value);
    if (!fault.replacesAnswer())
        return false;
    // A fault with only a body answers 200; one with only a status of 503 answers 503 with an
    // empty body.
    res.status = fault.status.value_or(200);
    if (fault.close)
        writeTruncated(res, fault.body.value_or(std::string()));
    else if (fault.trickleMs > 0 || fault.endless)
        writeStreamed(res, fault);
    else
        res.set_content(fault.body.value_or(std::string()), fault.contentType);
    return true;
}

void Faults::writeStreamed(httplib::Response &res, const Fault &fault)
{
    std::string piece = fault.body.value_or(std::string());
    // An endless stream of empty pieces would never send anything, so spaces stand in.
    if (piece.empty())
        piece = fault.endless ? std::string(64 * 1024, ' ') : std::string(R"({"status":"success"})");
    unsigned generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    if (fault.endless) {
        // No length: the answer ends only when the client goes, or at clear() or stop().
        res.set_chunked_content_provider(fault.contentType,
                                         [this, piece, generation](std::size_t, httplib::DataSink &sink) {
                                             return !ended(generation) && sink.write(piece.data(), piece.size());
                                         });
        return;
    }
    // The pause precedes each byte: 20 bytes at 500 ms take about 10 seconds. ended() is needed
    // besides wait(), which notes the generation afresh on each call and would miss a clear() that
    // fell between two calls.
    res.set_content_provider(
        piece.size(), fault.contentType,
        [this, piece, generation, gap = fault.trickleMs](std::size_t offset, std::size_t, httplib::DataSink &sink) {
            // One byte, then a pause; clear() or stop() drops the connection.
            return !ended(generation) && wait(gap) && sink.write(piece.data() + offset, 1);
        });
}

bool Faults::ended(unsigned generation)
{
    std::lock_guard lock(mutex_);
    return stopped_ || generation_ != generation;
}
