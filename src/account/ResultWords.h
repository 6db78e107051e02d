#pragma once

#include <QString>

// The outcome words of the session operations; screens branch on them.
namespace ResultWord {
inline const QString Success = QStringLiteral("success");
inline const QString Error = QStringLiteral("error");
inline const QString Timeout = QStringLiteral("timeout");
inline const QString Limit = QStringLiteral("limit");
inline const QString GoLogin = QStringLiteral("gologin");
inline const QString Unknown = QStringLiteral("unknown");
} // namespace ResultWord
