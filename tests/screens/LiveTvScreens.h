#pragma once

#include "ScreenHarness.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>

// The players' QML module: the content gate opens the live player from these screens.
Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

// What the channel, live football and highlights screen tests share.
namespace LiveTv {

// The harness, settling the pictures at the end.
struct LiveTvHarness : ScreenHarness {
    using ScreenHarness::ScreenHarness;
    ~LiveTvHarness() { settlePictures(*this); }
};

// A sources dialog's list with its first row built and laid out (rows are built over a
// few frames; an arrow pressed before that enters at the next control).
inline bool sourcesShown(const ScreenHarness &screen)
{
    QQuickItem *row = item(screen, "source0");
    return shown(screen, "sourcesList") && row && row->width() > 0 && row->height() > 0;
}

} // namespace LiveTv
