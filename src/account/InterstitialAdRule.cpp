/*
 * An absent value is an empty optional, which equals no string: a missing "isPremium" lets the ad
 * run, a missing "enableLocalAds" stops it.
 */
#include "InterstitialAdRule.h"

#include "store/SecureStore.h"

bool interstitialAdDue(const std::optional<QString> &isPremium, const std::optional<QString> &enableLocalAds)
{
    return isPremium != QLatin1String("1") && enableLocalAds == QLatin1String("1");
}

bool interstitialAdDue(const SecureStore &store)
{
    return interstitialAdDue(store.value(QStringLiteral("isPremium")), store.value(QStringLiteral("enableLocalAds")));
}
