/*
 * Maps a premium flag, content type and source type to what should open, testing premium first.
 */
#include "ContentGate.h"

namespace ContentGate {

Opens decide(const std::optional<QString> &premiumFlag, const QString &contentType, const QString &sourceType)
{
    // An unset flag differs from "1" too.
    if (premiumFlag != QStringLiteral("1"))
        return Opens::PremiumDialog;
    const bool vod = contentType == QLatin1String("vod");
    if (!vod && contentType != QLatin1String("live"))
        return Opens::Nothing;
    if (sourceType == QLatin1String("youtube"))
        return Opens::Browser;
    // "mp4/mkv" is one literal value; "mp4" alone opens nothing.
    if (sourceType == QLatin1String("m3u8") || sourceType == QLatin1String("mp4/mkv"))
        return vod ? Opens::MediaPlayer : Opens::LivePlayer;
    return Opens::Nothing;
}

} // namespace ContentGate
