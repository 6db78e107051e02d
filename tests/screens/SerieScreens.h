#pragma once

#include "LiveTvScreens.h"

#include <QSignalSpy>

// What the series catalogue and favourite series tests share, beside the live TV helpers.
namespace SerieScreens {

// The screens pushed through App's destinations, as (file, properties) pairs.
struct PushLog {
    explicit PushLog(App &app) : spy(&app, &App::screenPushRequested) {}
    QString lastFile() const { return spy.isEmpty() ? QString() : spy.last().at(0).toUrl().fileName(); }
    QVariantMap lastProperties() const { return spy.isEmpty() ? QVariantMap() : spy.last().at(1).toMap(); }
    QSignalSpy spy;
};

// An account that is not premium, with the service's ad settings stored (the switch on,
// the picture and the link), and an ad of about a second instead of five.
inline void becomeFreeWithAds(ScreenHarness &screen)
{
    QCoro::waitFor(screen.context().auth.getAndSaveAdssetting());
    screen.store().setValue("isPremium", QString("0"));
    screen.store().setValue("enableLocalAds", QString("1"));
    screen.app().setAdTickMs(200);
}

// The image ad is open over the window.
inline bool adShown(const ScreenHarness &screen) { return screen.openPopup("interstitialAd") != nullptr; }

} // namespace SerieScreens
