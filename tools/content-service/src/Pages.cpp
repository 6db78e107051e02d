/*
 * Turns a JSON list into one page with its paging figures. The page number, parsed leniently from
 * request text, picks the slice.
 */
#include "Pages.h"

#include <algorithm>
#include <charconv>

long long pageNumber(const std::string &text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 1;
}

Json pageOf(const Json &all, long long page, long long perPage)
{
    const long long total = static_cast<long long>(all.size());
    // With 45 items at 20 a page, page 4 clamps both ends to 45 and comes out empty.
    const long long first = std::min(total, (page - 1) * perPage);
    const long long last = std::min(total, first + perPage);
    return {{"current_page", page},
            {"data", Json(all.begin() + first, all.begin() + last)},
            {"per_page", perPage},
            {"last_page", std::max(1LL, (total + perPage - 1) / perPage)},
            {"total", total}};
}

// At least 1, since pageOf divides by the page size.
Json onlyPage(const Json &all) { return pageOf(all, 1, std::max<long long>(static_cast<long long>(all.size()), 1)); }
