#pragma once

#include "Json.h"
#include "State.h"

#include <optional>
#include <string>

// The movie of either catalogue whose id reads `id` (adult titles open in the same details
// screen as the others), with its sources; used by the movie endpoints and the movie pictures.
inline std::optional<Json> movieById(State &state, const std::string &id)
{
    return state.with([&](Data &data) -> std::optional<Json> {
        for (const char *list : {"movies", "adult"})
            for (const Json &movie : data.movies[list])
                if (movie["id"].dump() == id)
                    return movie;
        return std::nullopt;
    });
}
