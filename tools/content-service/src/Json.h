#pragma once

#include <nlohmann/json.hpp>

// Ordered, so that answers keep the key order of the fixtures and of the code building them.
using Json = nlohmann::ordered_json;

// With a charset the HTTP library leaves answers uncompressed. Compressed, its brotli answers
// reach Qt cut off at 4 MiB without an error, which would break tests of large bodies.
inline constexpr const char *kJsonContentType = "application/json; charset=utf-8";
