#pragma once

#include <QString>

#include <optional>

// The gate in front of every stream. Its decision is a pure function of the stored
// premium flag and the two words of the source; App::checkAndGo carries it out.
namespace ContentGate {

enum class Opens {
    PremiumDialog, // not premium: nothing plays
    MediaPlayer,   // the on-demand player with the address and the title
    LivePlayer,    // the live player with the address and the header text
    Browser,       // the YouTube watch page of the address (a video id)
    Nothing,       // a source or content type the program does not know
};

// premiumFlag: the Secure store's "isPremium"; only the exact text "1" is premium.
// contentType: "vod" or "live"; sourceType: "youtube", "m3u8" or "mp4/mkv".
Opens decide(const std::optional<QString> &premiumFlag, const QString &contentType, const QString &sourceType);

} // namespace ContentGate
