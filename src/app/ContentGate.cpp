/*
 * Decides from three strings what a title may open, without touching the screen, and then has App
 * carry the decision out. The decision comes first and as a plain value, so that the action is a
 * single switch over it.
 */
#include "ContentGate.h"

#include "App.h"
#include "AppContext.h"

#include <QDebug>
#include <QVariantMap>

namespace ContentGate {

// The premium test comes first, so an account without the flag gets the dialog even for an unknown
// content or source type. After that the content type picks the player: "m3u8" opens MediaPlayer
// for "vod" and LivePlayer for "live", while "youtube" goes to the browser for both. Any other
// word gives Nothing.
Opens decide(const std::optional<QString> &premiumFlag, const QString &contentType,
             const QString &sourceType)
{
    if (premiumFlag != QStringLiteral("1"))
        return Opens::PremiumDialog;
    const bool vod = contentType == QLatin1String("vod");
    if (!vod && contentType != QLatin1String("live"))
        return Opens::Nothing;
    if (sourceType == QLatin1String("youtube"))
        return Opens::Browser;
    if (sourceType == QLatin1String("m3u8") || sourceType == QLatin1String("mp4/mkv"))
        return vod ? Opens::MediaPlayer : Opens::LivePlayer;
    return Opens::Nothing;
}

} // namespace ContentGate

// App's part of the gate: the decision above, carried out on the current screen.
void App::checkAndGo(const QString &header, const QString &title, const QString &sourceType,
                     const QString &contentType, const QString &address)
{
    using ContentGate::Opens;
    const Opens opens = ContentGate::decide(m_context.store.value(QStringLiteral("isPremium")),
                                            contentType, sourceType);
    if (opens != Opens::PremiumDialog && contentType == QLatin1String("vod"))
        qInfo().noquote() << QStringLiteral("Type is vod and source type is ") + sourceType;
    switch (opens) {
    case Opens::PremiumDialog:
        premiumDialog();
        break;
    case Opens::Browser:
        launchInBrowser(youTubeWatchAddress(address));
        break;
    case Opens::MediaPlayer:
        openMediaPlayer(address, title);
        break;
    case Opens::LivePlayer:
        openLivePlayer(address, header);
        break;
    case Opens::Nothing:
        break;
    }
}

void App::premiumDialog()
{
    emit premiumDialogRequested();
}
