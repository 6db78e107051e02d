#pragma once

#include "Faults.h"
#include "Json.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>

// The chaos run's misbehaving service: while it is on, a random share of requests gets a
// fault drawn at random from those that fit the kind of answer (service call, picture,
// media). One seed makes one sequence of draws. It also counts requests per endpoint, so a
// run can say what it exercised.
class Chaos
{
public:
    enum class Area { Api, Picture, Media };

    // What was drawn for one request.
    struct Draw {
        std::string kind;           // "" when the request is answered as usual
        std::optional<Fault> fault; // performed before (a delay) or instead of the endpoint
        bool bendsAnswer = false;   // the endpoint's own answer is changed afterwards
        unsigned seed = 0;          // for changing that answer
    };

    // Starts from {"seed": N, "share": 0 to 1, "max_delay_ms": N}, counters at zero; throws
    // std::invalid_argument naming what is wrong with the settings.
    void start(const Json &settings);
    void stop();

    // Counts the request and draws its fault. endpoint names the route ("sub/movie/get/*").
    Draw draw(const std::string &endpoint, Area area);

    // {"on", "seed", "faults": {kind: count}, "requests": {endpoint: count}}
    Json report() const;

    // The endpoint's answer made wrong as drawn: "wrong types" swaps values for values of
    // other types, "5 MB" makes it about that big.
    static void bend(httplib::Response &res, const Draw &draw);

private:
    mutable std::mutex mutex_;
    bool on_ = false;
    unsigned seed_ = 0;
    double share_ = 0;
    int maxDelayMs_ = 0;
    std::mt19937 random_;
    std::map<std::string, long long> faults_;
    std::map<std::string, long long> requests_;
};

// A route's name for the counts: its pattern with each group written "*".
std::string endpointName(const std::string &pattern);
