// Series: the catalogue in pages (all, or of one genre), search by title, the genres, one
// series' details, its seasons, a season's episodes and an episode's sources.
#include "Api.h"
#include "Pages.h"
#include "Routes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

using httplib::Request;
using httplib::Response;

constexpr long long kPerPage = 20;

// A series as lists and details show it: its seasons have their own endpoint.
Json listed(Json serie)
{
    serie.erase("seasons");
    return serie;
}

void page(const Request &req, Response &res, const Json &all)
{
    reply::success(res, "Series.", {{"data", pageOf(all, pageNumber(req.get_param_value("page")), kPerPage)}});
}

// "genre" is a comma-separated text of genre names; a series without one is in none.
bool inGenre(const Json &serie, const std::string &genre)
{
    if (!serie.contains("genre") || !serie["genre"].is_string())
        return false;
    std::string_view rest = serie["genre"].get_ref<const std::string &>();
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        if (name == genre)
            return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

// ASCII case folding: the titles are Latin; other letters are compared as they are.
std::string folded(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template<class Keep>
Json seriesWhere(State &state, Keep keep)
{
    return state.with([&](Data &data) {
        Json found = Json::array();
        for (const Json &serie : data.series["series"])
            if (keep(serie))
                found.push_back(listed(serie));
        return found;
    });
}

void catalogue(State &state, const Request &req, Response &res, const Session &)
{
    page(req, res, seriesWhere(state, [](const Json &) { return true; }));
}

// The genre name arrives percent-decoded; an unknown one has no series.
void byGenre(State &state, const Request &req, Response &res, const Session &)
{
    const std::string genre = req.matches[1];
    page(req, res, seriesWhere(state, [&](const Json &serie) { return inGenre(serie, genre); }));
}

// Every title that holds the query, ignoring case; no pages. An empty query finds all.
void search(State &state, const Request &req, Response &res, const Session &)
{
    const auto body = jsonObjectBody(req);
    if (!body || !isText(*body, "title"))
        return reply::invalid(res, "The request needs the text field title.");
    const std::string query = folded((*body)["title"].get<std::string>());
    reply::success(res, "Series found.", {{"data", seriesWhere(state, [&](const Json &serie) {
                                               return serie["title"].is_string()
                                                   && folded(serie["title"].get<std::string>()).find(query)
                                                   != std::string::npos;
                                           })}});
}

void genres(State &state, const Request &, Response &res, const Session &)
{
    const Json list = state.with([](Data &data) { return data.series["genres"]; });
    reply::success(res, "Genres.", {{"data", list}});
}

long long idIn(const Request &req) { return pageNumber(req.matches[1]); }

// The list or record found, or the service's refusal of an unknown id.
void answerWith(Response &res, const std::optional<Json> &found, const std::string &what)
{
    if (!found)
        return reply::error(res, what + " not found.");
    reply::success(res, what + ".", {{"data", *found}});
}

void details(State &state, const Request &req, Response &res, const Session &)
{
    const long long id = idIn(req);
    answerWith(res, state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &serie : data.series["series"])
            if (serie["id"] == id)
                return listed(serie);
        return std::nullopt;
    }),
               "Serie");
}

void seasons(State &state, const Request &req, Response &res, const Session &)
{
    const long long id = idIn(req);
    answerWith(res, state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &serie : data.series["series"]) {
            if (serie["id"] != id)
                continue;
            Json list = Json::array();
            for (Json season : serie["seasons"]) {
                season.erase("episodes");
                list.push_back(std::move(season));
            }
            return list;
        }
        return std::nullopt;
    }),
               "Serie");
}

// Episodes in the order they were made; the client lists them the other way round.
void episodes(State &state, const Request &req, Response &res, const Session &)
{
    const long long id = idIn(req);
    answerWith(res, state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &serie : data.series["series"])
            for (const Json &season : serie["seasons"]) {
                if (season["id"] != id)
                    continue;
                Json list = Json::array();
                for (Json episode : season["episodes"]) {
                    episode.erase("sources");
                    list.push_back(std::move(episode));
                }
                return list;
            }
        return std::nullopt;
    }),
               "Season");
}

void sources(State &state, const Request &req, Response &res, const Session &)
{
    const long long id = idIn(req);
    answerWith(res, state.with([&](Data &data) -> std::optional<Json> {
        for (const Json &serie : data.series["series"])
            for (const Json &season : serie["seasons"])
                for (const Json &episode : season["episodes"])
                    if (episode["id"] == id)
                        return data.series["source_sets"].at(episode["sources"].get<std::string>());
        return std::nullopt;
    }),
               "Episode");
}

} // namespace

void addSerieRoutes(Api &api)
{
    api.get("sub/serie/get", catalogue);
    api.get("sub/serie/get/genre/(.+)", byGenre);
    api.post("sub/serie/search", search);
    api.get("sub/serie/genre/get", genres);
    api.post(R"(sub/serie/get/(\d+))", details);
    api.get(R"(sub/serie/season/get/(\d+))", seasons);
    api.get(R"(sub/serie/episode/get/(\d+))", episodes);
    api.get(R"(sub/serie/episode/source/get/(\d+))", sources);
}
