#include "StillPicture.h"

#include <QPointer>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>

StillPicture::StillPicture(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void StillPicture::grab(QQuickItem *source, const QRect &rect, qreal ratio)
{
    if (m_grabbing)
        return;
    const QSharedPointer<QQuickItemGrabResult> result = source->grabToImage((source->size() * ratio).toSize());
    if (!result)
        return;
    m_grabbing = true;
    connect(result.data(), &QQuickItemGrabResult::ready, this,
            [this, result, source = QPointer<QQuickItem>(source), rect, ratio] {
                m_grabbing = false;
                // The connection holds the result; it is done with.
                disconnect(result.data(), nullptr, this, nullptr);
                if (!source)
                    return;
                const QRect pixels
                    = QRectF(source->mapRectFromScene(QRectF(rect)).topLeft() * ratio, QSizeF(rect.size()) * ratio)
                          .toAlignedRect();
                m_image = result->image().copy(pixels);
                m_image.setDevicePixelRatio(ratio);
                m_imageChanged = true;
                m_rect = rect;
                m_ratio = ratio;
                update();
                emit grabbed();
            });
}

QSGNode *StillPicture::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Nearest);
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}
