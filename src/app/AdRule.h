#pragma once

#include <QString>

#include <optional>

// Whether the image ad runs before a title's details open. Values as the Secure store holds
// them: the ad is for accounts that are not premium ("isPremium" anything but "1", or none)
// and only while the service's switch "enableLocalAds" is exactly "1" ("true" is not).
namespace AdRule {

bool showAd(const std::optional<QString> &isPremium, const std::optional<QString> &enableLocalAds);

} // namespace AdRule
