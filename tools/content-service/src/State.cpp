/*
 * Builds the service's in-memory data from JSON fixture files and looks up sessions in it.
 * Construction and reset both go through load, which reads each file with readFixture and fills a
 * separate Data. One mutex guards the live copy once it is in place. Tokens come from no fixture,
 * so they exist only until the next reset.
 */
#include "State.h"

#include <openssl/rand.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

// load reads fixturesDir_ and origin_, so both must stay declared before data_ in the class:
// members are initialised in declaration order.
State::State(std::filesystem::path fixturesDir, std::string origin)
    : fixturesDir_(std::move(fixturesDir)), origin_(std::move(origin)), data_(load())
{}

void State::reset()
{
    // Loading before taking the lock keeps file reading from blocking requests, and an exception
    // here leaves data_ untouched.
    Data fresh = load();
    std::lock_guard lock(mutex_);
    data_ = std::move(fresh);
}

// Takes the non-recursive mutex, so calling it from inside a with callback would deadlock.
std::optional<Session> State::session(const std::string &token)
{
    std::lock_guard lock(mutex_);
    auto found = data_.tokens.find(token);
    if (token.empty() || found == data_.tokens.end())
        return std::nullopt;
    return Session{found->second, token};
}

Json State::readFixture(const char *name) const
{
    const auto path = fixturesDir_ / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read fixture " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    static const std::string placeholder = "{{origin}}";
    // The search resumes after the inserted origin, so replaced text is not scanned again.
    // Replacement precedes parsing, so origin must be valid inside a JSON string.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + origin_.size()))
        text.replace(at, placeholder.size(), origin_);
    try {
        return Json::parse(text);
    } catch (const Json::exception &e) {
        throw std::runtime_error("fixture " + path.string() + ": " + e.what());
    }
}

Data State::load() const
{
    Data data;
    try {
        for (const Json &record : readFixture("accounts.json")) {
            Account account;
            account.password = record.at("password").get<std::string>();
            account.deviceLimit = record.at("device_limit").get<std::size_t>();
            account.profile = record.at("profile");
            const auto email = account.profile.at("email").get<std::string>();
            for (Json device : record.value("devices", Json::array())) {
                Json stored = {{"id", data.nextDeviceId++}, {"user_email", email}};
                // Fields in the fixture win over the defaults: a first device with "id" 7 keeps 7,
                // yet the counter has moved on and the next default is 2.
                stored.update(device);
                account.devices.push_back(std::move(stored));
            }
            // For a repeated e-mail, emplace keeps the first account.
            data.accounts.emplace(email, std::move(account));
        }
        for (const Json &record : readFixture("favourites.json")) {
            Json stored = {{"id", data.nextFavouriteId++}};
            stored.update(record);
            data.favourites.push_back(std::move(stored));
        }
        data.settings = readFixture("settings.json");
        data.channels = readFixture("channels.json");
        data.football = readFixture("football.json");
        data.highlights = readFixture("highlights.json");
        data.series = readFixture("series.json");
        data.watched = readFixture("watched.json").get<std::vector<Json>>();
        data.movies = readFixture("movies.json");
        const Json media = readFixture("media.json");
        for (const Json &rule : media.at("required_headers"))
            data.mediaRules.push_back({rule.at("prefix").get<std::string>(), rule.at("header").get<std::string>(),
                                       rule.at("value").get<std::string>()});
    } catch (const Json::exception &e) {
        throw std::runtime_error(std::string("malformed fixture: ") + e.what());
    }
    return data;
}

std::string newToken()
{
    std::array<unsigned char, 24> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no randomness for a token");
    static const char digits[] = "0123456789abcdef";
    std::string token;
    // High half first: 0xa7 becomes "a7", so 24 bytes give 48 characters.
    for (unsigned char byte : bytes) {
        token += digits[byte >> 4];
        token += digits[byte & 0xf];
    }
    return token;
}
