#pragma once

// Accounts of the stand-in service's fixtures.
namespace DemoAccounts {
inline constexpr const char *premiumEmail = "premium@kolmira.test";
inline constexpr const char *premiumPassword = "premium123";
inline constexpr const char *freeEmail = "free@kolmira.test";
inline constexpr const char *freePassword = "free123";
inline constexpr const char *limitedEmail = "limited@kolmira.test"; // already at its device limit
inline constexpr const char *limitedPassword = "limited123";
} // namespace DemoAccounts
