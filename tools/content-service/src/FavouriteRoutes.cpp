// Favourite movies and series, one list per account and content type.
#include "Api.h"
#include "Pages.h"
#include "Routes.h"

#include <charconv>

namespace {

using httplib::Request;
using httplib::Response;

constexpr long long kPerPage = 15;

// The whole text must be a number above zero: "12" gives 12, while "", "12a", "-3", "0" and a
// value too large for long long give the fallback. from_chars() reports errors without throwing.
long long positiveNumber(const std::string &text, long long fallback)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

void listFavourites(State &state, const Request &req, Response &res, const Session &session)
{
    // When this gives nothing, the response has already been written, so the handler just returns.
    // Otherwise content_type is known to be text and get() below cannot throw.
    const auto body = callerBody(req, res, session, "user_email", {"content_type"});
    if (!body)
        return;
    const auto type = (*body)["content_type"].get<std::string>();
    const Json mine = state.with([&](Data &data) {
        Json found = Json::array();
        for (const Json &favourite : data.favourites)
            if (favourite["user_email"] == session.email && favourite["content_type"] == type)
                found.push_back(favourite);
        return found;
    });
    // Paging works on the filtered copy, so pages count only this account's entries of the
    // requested type. A type with no entries gives an empty list, not an error.
    reply::success(res, "Favourites of the account.",
                   {{"data", pageOf(mine, pageNumber(req.get_param_value("page")), kPerPage)}});
}

// Expects a body that callerBody() has passed: content_type is read without contains(), the other
// members only after it. The year may be text or a number.
bool validNumbers(const Json &body)
{
    return (body["content_type"] == "movie" || body["content_type"] == "serie") && body.contains("content_id")
        && body["content_id"].is_number_integer() && body.contains("rating") && body["rating"].is_number()
        && body.contains("year") && (body["year"].is_string() || body["year"].is_number());
}

// Adding the same title twice gives two entries, as the real service does.
void addFavourite(State &state, const Request &req, Response &res, const Session &session)
{
    const auto body = callerBody(req, res, session, "user_email", {"content_name", "content_poster", "content_type"});
    if (!body)
        return;
    if (!validNumbers(*body))
        return reply::invalid(res,
                              "A favourite needs a content_type of movie or serie, an integer "
                              "content_id, a number rating and a year.");

    const Json record = state.with([&](Data &data) {
        Json favourite = {{"id", data.nextFavouriteId++}};
        // Only these members are stored, and extra ones from the client are dropped. Both checks
        // above must come first, since each key is read without testing that it exists.
        for (const char *key :
             {"content_id", "content_type", "user_email", "content_name", "content_poster", "rating", "year"})
            favourite[key] = (*body)[key];
        data.favourites.push_back(favourite);
        return favourite;
    });
    reply::success(res, "Added to favourites.", {{"data", record}});
}

void deleteFavourite(State &state, const Request &req, Response &res, const Session &session)
{
    const long long id = positiveNumber(req.matches[1], 0);
    const auto erased = state.with([&](Data &data) {
        // Id and account must both match, so another account's entry stays and is answered just
        // like an id that does not exist.
        return std::erase_if(data.favourites, [&](const Json &favourite) {
            return favourite["id"] == id && favourite["user_email"] == session.email;
        });
    });
    if (erased == 0)
        return reply::error(res, "Favourite not found.");
    reply::success(res, "Removed from favourites.");
}

} // namespace

// Listing is a POST as well because its account and content type come in the body. The group in
// the delete pattern is what deleteFavourite() reads as matches[1].
void addFavouriteRoutes(Api &api)
{
    api.post("sub/favourite/get", listFavourites);
    api.post("sub/favourite/add", addFavourite);
    api.post(R"(sub/favourite/delete/(\d+))", deleteFavourite);
}
