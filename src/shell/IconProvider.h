#pragma once

#include <QQuickImageProvider>

// "image://icon/<name>/<rrggbb>": the icon assets/icons/<name>.svg drawn in that colour at
// the size asked for, so one drawing serves every colour a control needs.
class IconProvider : public QQuickImageProvider
{
public:
    IconProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
