/*
 * Draws random faults for requests and counts them by kind and by endpoint. start() checks the
 * settings, seeds the generator and zeroes the counts; draw() then gives either a Fault to perform
 * or a mark that the endpoint's own answer is to be changed by bend(). Generator, settings and
 * counts share one mutex, while bend() works from the draw's own seed and needs no lock.
 */
#include "Chaos.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t kHugeBytes = 5u << 20;
constexpr int kMinDelayMs = 100;

// These words also key the counts and select the branch in faultOf() or bend(), so a new kind
// needs a branch there too: faultOf() turns a word it does not know into a cut-off answer.
const std::vector<std::string> &kindsOf(Chaos::Area area)
{
    static const std::vector<std::string> api = {"delay", "401", "500", "not json", "wrong types", "cut off", "5 MB"};
    static const std::vector<std::string> picture = {"delay", "500", "not a picture", "cut off", "5 MB"};
    static const std::vector<std::string> media = {"delay", "500", "broken", "cut off"};
    switch (area) {
    case Chaos::Area::Api: return api;
    case Chaos::Area::Picture: return picture;
    case Chaos::Area::Media: return media;
    }
    return api;
}

Fault replaced(int status, std::string body, const char *contentType = kJsonContentType)
{
    Fault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.contentType = contentType;
    return fault;
}

// "delay" fills only delayMs, so replacesAnswer() stays false and the endpoint still answers after
// the wait. The other kinds set a status or close and take the endpoint's place.
Fault faultOf(const std::string &kind, int delayMs)
{
    if (kind == "delay") {
        Fault fault;
        fault.delayMs = delayMs;
        return fault;
    }
    if (kind == "401")
        return replaced(401, R"({"status":"error","message":"Unauthenticated."})");
    if (kind == "500")
        return replaced(500, R"({"status":"error","message":"Server Error"})");
    if (kind == "not json")
        return replaced(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
    if (kind == "not a picture")
        return replaced(200, "this is not a picture", "image/png");
    if (kind == "broken")
        return replaced(200, std::string(4096, '\x47') + "broken segment", "video/mp2t");
    Fault cut; // "cut off": half of a stand-in answer, then the connection drops
    cut.close = true;
    return cut;
}

// Values of every JSON type; a swapped value takes one of another type than the original.
Json otherTypeThan(const Json &value, std::mt19937 &random)
{
    // type() tells signed, unsigned and floating-point numbers apart, so a parsed 7, which is
    // unsigned, may also become -1.
    static const std::vector<Json> values
        = {nullptr, 0, -1, 1e300, "", "text", true, Json::array({1, "a", nullptr}), Json::object()};
    for (;;) {
        const Json &pick = values[random() % values.size()];
        if (pick.type() != value.type())
            return pick;
    }
}

void swapTypes(Json &value, std::mt19937 &random, bool top)
{
    if (!value.is_structured())
        return;
    for (auto item = value.begin(); item != value.end(); ++item) {
        // The status word stays, so that the rest of the answer is read at all.
        if (top && value.is_object() && item.key() == "status")
            continue;
        // One member in five, on average, is swapped whole; only a kept one is searched further,
        // so an answer may lose an entire list or just a field deep inside it.
        if (random() % 5 == 0)
            *item = otherTypeThan(*item, random);
        else
            swapTypes(*item, random, false);
    }
}

// The biggest list of records in an answer ("data" or a page's "data"), or null.
Json *recordList(Json &answer)
{
    // An empty list counts as none because makeHuge() divides by the list's size. The pointer
    // leads into answer and is valid only as long as that is.
    if (!answer.is_object() || !answer.contains("data"))
        return nullptr;
    Json &data = answer["data"];
    if (data.is_array() && !data.empty())
        return &data;
    if (data.is_object() && data.contains("data") && data["data"].is_array() && !data["data"].empty())
        return &data["data"];
    return nullptr;
}

void makeHuge(httplib::Response &res)
{
    Json answer = Json::parse(res.body, nullptr, false);
    if (Json *list = recordList(answer)) {
        // The same records again and again: a service that sends a whole catalogue at once.
        const std::size_t each = list->dump().size() / list->size() + 1;
        // A copy, since push_back() may move the list's elements while one of them is being read.
        // Ten records that dump to 2000 characters give each = 201, so 26084 more are appended to
        // reach 5242880 bytes.
        const Json records = *list;
        for (std::size_t i = 0; i * each < kHugeBytes; ++i)
            list->push_back(records[i % records.size()]);
        res.body = answer.dump();
    } else if (answer.is_object()) {
        answer["padding"] = std::string(kHugeBytes, 'x');
        res.body = answer.dump();
    } else {
        // Spaces after a JSON value keep it readable, and a body that is not JSON grows just the
        // same.
        res.body.append(kHugeBytes, ' ');
    }
}

} // namespace

void Chaos::start(const Json &settings)
{
    if (!settings.is_object() || !settings.contains("seed") || !settings["seed"].is_number_unsigned())
        throw std::invalid_argument("chaos needs a \"seed\" (a whole number)");
    if (!settings.contains("share") || !settings["share"].is_number() || settings["share"].get<double>() < 0
        || settings["share"].get<double>() > 1)
        throw std::invalid_argument("chaos needs a \"share\" from 0 to 1");
    const int maxDelay = settings.value("max_delay_ms", 30000);
    if (maxDelay < kMinDelayMs)
        throw std::invalid_argument("\"max_delay_ms\" must be at least 100");
    // Locked only after every check, so refused settings leave a run in progress as it was.
    std::lock_guard lock(mutex_);
    on_ = true;
    seed_ = settings["seed"].get<unsigned>();
    share_ = settings["share"].get<double>();
    maxDelayMs_ = maxDelay;
    random_.seed(seed_);
    faults_.clear();
    requests_.clear();
}

void Chaos::stop()
{
    std::lock_guard lock(mutex_);
    // Seed and counts stay, so report() still works after the run.
    on_ = false;
}

Chaos::Draw Chaos::draw(const std::string &endpoint, Area area)
{
    std::lock_guard lock(mutex_);
    Draw draw;
    if (!on_)
        return draw;
    ++requests_[endpoint];
    // The number drawn is at least 0 and below 1: a share of 0 faults no request, a share of 1
    // each of them.
    if (std::uniform_real_distribution<double>(0, 1)(random_) >= share_)
        return draw;
    const auto &kinds = kindsOf(area);
    draw.kind = kinds[random_() % kinds.size()];
    draw.seed = random_();
    // Delays spread evenly over their logarithm: many short, a few as long as a time-out.
    const double lnDelay
        = std::uniform_real_distribution<double>(std::log(kMinDelayMs), std::log(maxDelayMs_))(random_);
    // The delay is drawn whatever the kind. Between 100 and 30000 ms, half of the delays fall
    // below about 1732 ms, the square root of 100 times 30000.
    ++faults_[draw.kind];
    if (draw.kind == "wrong types" || draw.kind == "5 MB")
        draw.bendsAnswer = true;
    else
        draw.fault = faultOf(draw.kind, int(std::exp(lnDelay)));
    return draw;
}

Json Chaos::report() const
{
    std::lock_guard lock(mutex_);
    Json faults = Json::object();
    for (const auto &[kind, count] : faults_)
        faults[kind] = count;
    Json requests = Json::object();
    for (const auto &[endpoint, count] : requests_)
        requests[endpoint] = count;
    return {{"on", on_}, {"seed", seed_}, {"faults", faults}, {"requests", requests}};
}

void Chaos::bend(httplib::Response &res, const Draw &draw)
{
    if (draw.kind == "5 MB")
        return makeHuge(res);
    Json answer = Json::parse(res.body, nullptr, false);
    if (answer.is_discarded())
        return;
    // The same seed and the same body give the same changes, whatever other requests draw
    // meanwhile.
    std::mt19937 random(draw.seed);
    swapTypes(answer, random, true);
    res.body = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string endpointName(const std::string &pattern)
{
    std::string name;
    int depth = 0;
    for (char c : pattern) {
        if (c == '(' && depth++ == 0)
            name += '*';
        else if (c == ')')
            --depth;
        else if (depth == 0 && c != '\\')
            name += c;
    }
    return name;
}
