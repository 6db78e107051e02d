/*
 * Compares the two flags as exact strings; a missing flag equals nothing, so it counts as not "1".
 */
#include "AdRule.h"

namespace AdRule {

bool showAd(const std::optional<QString> &isPremium, const std::optional<QString> &enableLocalAds)
{
    return isPremium != QLatin1String("1") && enableLocalAds == QLatin1String("1");
}

} // namespace AdRule
