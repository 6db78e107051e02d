/*
 * Turns an icon id into a picture: the SVG text is read from the resources, the wanted colour is
 * written into it, and the result is drawn into a transparent image.
 */
#include "IconProvider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

IconProvider::IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString name = id.section(QLatin1Char('/'), 0, 0);
    const QString colour = id.section(QLatin1Char('/'), 1, 1);
    QFile file(QStringLiteral(":/qt/qml/Kolmira/assets/icons/%1.svg").arg(name));
    // Both sides must be above zero: a request of 32x0, like an unset size, is drawn at 48x48.
    const QSize drawn = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    if (size)
        *size = drawn;
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!file.open(QIODevice::ReadOnly))
        return image;
    QByteArray svg = file.readAll();
    // The "#" is added here, so the id carries bare digits.
    svg.replace("currentColor", "#" + (colour.isEmpty() ? QStringLiteral("ffffff") : colour).toLatin1());
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}
