#pragma once

#include "Json.h"

#include <string>

// The service's paged lists: {"current_page", "data", "per_page", "last_page", "total"}.

// A "page" parameter: a positive whole number, anything else is page 1.
long long pageNumber(const std::string &text);

// The "data" object of one page of the list `all`; a page beyond the last is empty.
Json pageOf(const Json &all, long long page, long long perPage);

// The "data" object of a list the service sends whole, as its only page.
Json onlyPage(const Json &all);
