#pragma once

#include "RequestHeaders.h"

#include <QString>

#include <optional>

// The request headers of a live source's header text: none for a blank text, else the
// members of a JSON object whose values are all texts. Anything else gives nothing and
// the reason in *error.
std::optional<RequestHeaders> parseStreamHeaders(const QString &text, QString *error);
