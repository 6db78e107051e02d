#pragma once

#include <QString>

#include <optional>

// "dd-MM-yyyy hh:mm AM/PM" in English whatever the machine's locale; "Not Available" when
// there is no date; the text as sent (and a log line) when it is not an ISO-8601 date-time.
QString formatExpireDate(const std::optional<QString> &expireDate);
