#pragma once

#include <QString>

#include <optional>

class SecureStore;

// Whether the image ad runs before a title's details open: for an account that is not
// premium ("isPremium" anything but "1", or missing) when the service's ad switch
// ("enableLocalAds") is exactly "1". The values are the Secure store's, as the account
// layer writes them.
bool interstitialAdDue(const std::optional<QString> &isPremium, const std::optional<QString> &enableLocalAds);
// The same, read from the store at the moment of asking.
bool interstitialAdDue(const SecureStore &store);
