// Movies: the catalogue in pages, its genres, genre pages, a title search, one movie's
// details and sources, and the adult catalogue in pages.
#include "Api.h"
#include "MovieLookup.h"
#include "Pages.h"
#include "Routes.h"

#include <algorithm>
#include <cctype>

namespace {

using httplib::Request;
using httplib::Response;

constexpr long long kPerPage = 20;

// A movie as the lists and the details answer carry it: its sources have an endpoint of
// their own.
Json withoutSources(Json movie)
{
    movie.erase("sources");
    return movie;
}

// The "data" object of one page of `all`, its movies without their sources.
Json moviePage(const Json &all, const Request &req)
{
    Json page = pageOf(all, pageNumber(req.get_param_value("page")), kPerPage);
    for (Json &movie : page["data"])
        movie = withoutSources(std::move(movie));
    return page;
}

// "genre" is a comma-separated list of genre names.
bool hasGenre(const Json &movie, const std::string &name)
{
    if (!movie.contains("genre") || !movie["genre"].is_string())
        return false;
    const std::string genres = movie["genre"].get<std::string>();
    std::size_t start = 0;
    while (start <= genres.size()) {
        const std::size_t comma = std::min(genres.find(',', start), genres.size());
        std::string one = genres.substr(start, comma - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (one == name)
            return true;
        start = comma + 1;
    }
    return false;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void catalogue(State &state, const Request &req, Response &res, const Session &)
{
    const Json all = state.with([](Data &data) { return data.movies["movies"]; });
    reply::success(res, "Movies.", {{"data", moviePage(all, req)}});
}

void adultCatalogue(State &state, const Request &req, Response &res, const Session &)
{
    const Json all = state.with([](Data &data) { return data.movies["adult"]; });
    reply::success(res, "Adult movies.", {{"data", moviePage(all, req)}});
}

// The genre arrives percent-encoded in the path; the library has decoded it by now.
void genrePage(State &state, const Request &req, Response &res, const Session &)
{
    const std::string genre = req.matches[1];
    const Json found = state.with([&](Data &data) {
        Json list = Json::array();
        for (const Json &movie : data.movies["movies"])
            if (hasGenre(movie, genre))
                list.push_back(movie);
        return list;
    });
    reply::success(res, "Movies of the genre.", {{"data", moviePage(found, req)}});
}

void genres(State &state, const Request &, Response &res, const Session &)
{
    const Json list = state.with([](Data &data) { return data.movies["genres"]; });
    reply::success(res, "Movie genres.", {{"data", list}});
}

// Titles containing the text, ignoring the case of Latin letters; every match in one list.
void search(State &state, const Request &req, Response &res, const Session &)
{
    const auto body = jsonObjectBody(req);
    if (!body || !isText(*body, "movie_name"))
        return reply::invalid(res, "The request needs the text field movie_name.");
    const std::string wanted = lowered((*body)["movie_name"].get<std::string>());
    const Json found = state.with([&](Data &data) {
        Json list = Json::array();
        for (const Json &movie : data.movies["movies"])
            if (movie.contains("name") && movie["name"].is_string()
                && lowered(movie["name"].get<std::string>()).find(wanted) != std::string::npos)
                list.push_back(withoutSources(movie));
        return list;
    });
    reply::success(res, "Search results.", {{"data", found}});
}

void details(State &state, const Request &req, Response &res, const Session &)
{
    const auto movie = movieById(state, req.matches[1]);
    if (!movie)
        return reply::error(res, "Movie not found.");
    reply::success(res, "Movie details.", {{"data", withoutSources(*movie)}});
}

void sources(State &state, const Request &req, Response &res, const Session &)
{
    const auto movie = movieById(state, req.matches[1]);
    if (!movie)
        return reply::error(res, "Movie not found.");
    reply::success(res, "Movie sources.", {{"data", movie->value("sources", Json::array())}});
}

} // namespace

void addMovieRoutes(Api &api)
{
    api.get("sub/movie/get", catalogue);
    api.get("sub/movie/get/genre/(.+)", genrePage);
    api.get(R"(sub/movie/get/(\d+))", details);
    api.get("sub/movie/genre/get", genres);
    api.post("sub/movie/search", search);
    api.get(R"(sub/movie/source/get/(\d+))", sources);
    api.get("sub/adult/movie/get", adultCatalogue);
}
