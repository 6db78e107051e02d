/*
 * Draws a soft glow as six nested rounded rectangles, with all its measures taken from the image
 * id.
 */
#include "GlowProvider.h"

#include <QColor>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kRings = 6; // as SoftGlow draws them
} // namespace

GlowProvider::GlowProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage GlowProvider::requestImage(const QString &id, QSize *size, const QSize &)
{
    // A missing or unreadable number counts as 0, so a short id still gives a small picture.
    const QStringList parts = id.split(QLatin1Char('/'));
    const qreal cornerRadius = qMax(0.0, parts.value(0).toDouble());
    const qreal spread = qMax(0.0, parts.value(1).toDouble());
    const qreal strength = qBound(0.0, parts.value(2).toDouble(), 1.0);
    const QColor colour(QLatin1Char('#') + parts.value(3));
    // The box the glow surrounds: its rounded corners and two pixels of straight edge between
    // them, which the BorderImage stretches.
    const int edge = int(std::ceil(cornerRadius + spread));
    // Radius 8 and spread 12 give an edge of 20 and a picture of 42 x 42.
    const QSize drawn(2 * edge + 2, 2 * edge + 2);
    if (size)
        *size = drawn;
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = QRectF(QPointF(0, 0), drawn).adjusted(spread, spread, -spread, -spread);
    for (int ring = 0; ring < kRings; ++ring) {
        const qreal grow = spread * (ring + 1) / kRings;
        QColor fill = colour;
        // The rings overlap and add up, so the glow fades outwards. At strength 0.6 the innermost
        // ring has alpha 0.2 and the outermost, which reaches the picture's edge, about 0.03.
        fill.setAlphaF(float(strength * (1.0 - qreal(ring) / kRings) / 3));
        painter.setBrush(fill);
        painter.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), cornerRadius + grow, cornerRadius + grow);
    }
    return image;
}
