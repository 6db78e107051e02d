#pragma once

#include <QString>

// The service's own zone, UTC+06:30, in which it writes kick-off times.
constexpr int kServiceOffsetSeconds = 6 * 3600 + 30 * 60;

// A kick-off text ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" or "H:m:s", in the service's
// zone) as a time of day in the machine's zone: "8:30 PM", or "08:30 PM" with
// twoDigitHour. "N/A" for an empty text; any other text comes back unchanged.
QString formatKickOffTime(const QString &matchTime, bool twoDigitHour = false);
