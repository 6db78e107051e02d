#pragma once

#include <QImage>
#include <QQuickItem>

// A still copy of what an item of a window draws under a rect of that window, drawn from one
// picture at one texel per pixel, so that it is the same as the window's own pixels there:
// what lies under the marquee in its strip window.
class StillPicture : public QQuickItem
{
    Q_OBJECT
public:
    explicit StillPicture(QQuickItem *parent);

    // Whether the picture is that of `rect` (the window's, in its coordinates) at `ratio`.
    bool shows(const QRect &rect, qreal ratio) const { return m_rect == rect && m_ratio == ratio; }
    // What the item draws has changed: the picture is no longer that of any rect.
    void forget() { m_rect = {}; }
    // Grabs what `source` draws under `rect` at the device pixel ratio `ratio`; `grabbed` once
    // the picture is in. A grab asked for while one runs is not made.
    void grab(QQuickItem *source, const QRect &rect, qreal ratio);

signals:
    void grabbed();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    QImage m_image;
    bool m_imageChanged = false;
    QRect m_rect;      // the window rect the picture was grabbed for (empty: none)
    qreal m_ratio = 0; // and its device pixel ratio
    bool m_grabbing = false;
};
