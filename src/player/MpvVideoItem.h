#pragma once

#include "MpvPlayer.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct ItemLink;

// Draws an MpvPlayer's picture through mpv's OpenGL render API: the video keeps its
// aspect ratio, scaled to fit the item and centred, black around it. The window must use
// the OpenGL graphics API. One item per player.
//
// mpv draws straight into the window, once per window frame, before the scene graph draws
// anything: the picture is the window's bottom layer, shown where the item is (moved by
// animators too) and under whatever the scene draws. Nothing opaque may lie under the item,
// and the window's black shows around the picture. Rendering into a texture of its own
// and drawing that again, as a framebuffer-object item does, costs a second full-size pass
// per frame, which software OpenGL pays for in full.
class MpvVideoItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);

signals:
    void playerChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    friend class MpvPictureNode;
    std::shared_ptr<mpv_handle> core() const;
    void renderContextReady(mpv_handle *core, bool ok);
    void frameRendered();
    void watchWindow(QQuickWindow *window);

    QPointer<MpvPlayer> m_player;
    // Shared with the render thread's node, which may outlive the item.
    std::shared_ptr<ItemLink> m_link;
    QMetaObject::Connection m_beforeSync;
    QMetaObject::Connection m_beforePass;
};
