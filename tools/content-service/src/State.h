#pragma once

#include "Json.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct Account {
    std::string password;
    std::size_t deviceLimit = 2;
    Json profile;              // the record "sub/profile" answers with
    std::vector<Json> devices; // records as "sub/device/get" answers with them
};

// A header that requests below a "/media/" path must carry, e.g. a stream's Referer.
struct MediaRule {
    std::string prefix;
    std::string header;
    std::string value;
};

// Everything the service remembers between requests.
struct Data {
    std::map<std::string, Account> accounts;   // by e-mail
    std::map<std::string, std::string> tokens; // bearer token -> e-mail
    std::vector<Json> favourites;              // every account's, in the order they were added
    Json settings;                             // the "setting" object of "sub/setting/all"
    std::vector<MediaRule> mediaRules;
    Json channels;             // channels.json: "categories", and "channels" each with its "sources"
    Json football;             // football.json: "leagues", and "matches" each with its "sources"
    Json highlights;           // highlights.json: "highlights", newest first
    Json series;               // series.json: "genres", "source_sets", and "series" with their seasons and episodes
    std::vector<Json> watched; // watched.json: every account's watch history
    Json movies;               // movies.json: "genres", "movies" and "adult", each movie with its "sources"
    long long nextDeviceId = 1;
    long long nextFavouriteId = 1;
};

// The caller of an authenticated endpoint, found by its bearer token.
struct Session {
    std::string email;
    std::string token;
};

// The service's state, built from the fixture files and shared by the handler threads.
class State
{
public:
    // origin ("https://127.0.0.1:PORT") replaces "{{origin}}" in the fixture files, so that
    // addresses of images and streams point back at this service.
    State(std::filesystem::path fixturesDir, std::string origin);

    // Back to the fixtures. Throws std::runtime_error, leaving the state as it was, when a
    // fixture file cannot be read.
    void reset();

    std::optional<Session> session(const std::string &token);

    // Runs f with the state locked.
    template<class F>
    decltype(auto) with(F &&f)
    {
        std::lock_guard lock(mutex_);
        return f(data_);
    }

private:
    Data load() const;
    Json readFixture(const char *name) const;

    std::filesystem::path fixturesDir_;
    std::string origin_;
    std::mutex mutex_;
    Data data_;
};

// A fresh unguessable bearer token.
std::string newToken();
