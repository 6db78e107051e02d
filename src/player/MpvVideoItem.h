#pragma once

#include "MpvPlayer.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct ItemLink;

// Draws an MpvPlayer's picture through mpv's OpenGL render API: the video keeps its
// aspect ratio, scaled to fit and centred, black around it. The window must use the
// OpenGL graphics API. One item per player.
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);

    Renderer *createRenderer() const override;

signals:
    void playerChanged();

private:
    friend class MpvRenderer;
    std::shared_ptr<mpv_handle> core() const;
    void renderContextReady(mpv_handle *core, bool ok);
    void frameRendered();

    QPointer<MpvPlayer> m_player;
    // Shared with the renderer, which lives on the render thread and may outlive the item.
    std::shared_ptr<ItemLink> m_link;
};
