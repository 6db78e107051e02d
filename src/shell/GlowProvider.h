#pragma once

#include <QQuickImageProvider>

// "image://glow/<cornerRadius>/<spread>/<strength>/<rrggbb>": SoftGlow's rings, still, drawn
// once into a picture that a BorderImage (StillGlow) stretches around any box with those
// corners: its corners reach ceil(cornerRadius + spread) pixels in from each edge. A grid
// of tiles then shares one small texture, drawn in one go, instead of six translucent
// rounded rectangles a tile (their vertices and the software rasteriser's bins cost memory
// and frame time).
class GlowProvider : public QQuickImageProvider
{
public:
    GlowProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
