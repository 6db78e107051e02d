#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;
class StillPicture;

// A strip of the window drawn by a small native window of its own, laid over it: the
// home marquee, so that its frames redraw the strip alone and not the whole window (under
// software OpenGL each frame of the window costs a draw of its full-window texture). The
// item stands where the strip goes; its child items move into the strip window, over a
// still copy of what `backdrop` draws there (a `StillPicture`, grabbed when it is ready,
// again when the strip or the backdrop changes size).
//
// The strip window shows while `wanted`, the window is shown, drawn by a hardware graphics
// API (the software renderer redraws only what changed anyway), and nothing in `overlay`
// (dialogs, notifications) covers the strip; the scene's own marquee draws otherwise. It
// shows only after a second with none of these changing and no key, button or wheel on the
// window: a window's first frames make the UI thread wait on its render thread (a new
// window's first, with its own OpenGL context and shaders, a tenth of a second and more on a
// weak machine), which must not fall on a press; keys change nothing under the strip, so
// once it shows they leave it. The
// hand-over is invisible: `running` turns on when the strip window is shown, `drawing` once
// its first frame is on the screen (the scene's marquee may stand still from then on), and
// back: `drawing` turns off, the window draws its own marquee again, and only after that
// frame does the strip window hide and `running` turn off. It takes no input and no focus.
class MarqueeStrip : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(bool backdropReady READ backdropReady WRITE setBackdropReady NOTIFY backdropReadyChanged)
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool drawing READ drawing NOTIFY drawingChanged)
public:
    explicit MarqueeStrip(QQuickItem *parent = nullptr);
    ~MarqueeStrip() override;

    QQuickItem *backdrop() const { return m_backdrop; }
    void setBackdrop(QQuickItem *item);
    bool backdropReady() const { return m_backdropReady; }
    void setBackdropReady(bool ready);
    QQuickItem *overlay() const { return m_overlay; }
    void setOverlay(QQuickItem *item);
    bool wanted() const { return m_wanted; }
    void setWanted(bool wanted);
    bool running() const { return m_phase != Phase::Hidden; }
    bool drawing() const { return m_phase == Phase::Drawing; }

    // The native window, for tests.
    QQuickWindow *stripWindow() const { return m_strip; }

signals:
    void backdropChanged();
    void backdropReadyChanged();
    void overlayChanged();
    void wantedChanged();
    void runningChanged();
    void drawingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    enum class Phase {
        Hidden,   // the scene draws the marquee
        Starting, // shown, its first frame not yet on the screen
        Drawing,  // the strip window draws the marquee
        Stopping, // the scene draws it again; hidden once that frame is on the screen
    };

    void attachHost(QQuickWindow *host);
    void reconsider();
    bool shouldShow() const;
    bool covered() const;
    QRect windowRect() const;
    void forgetStill();
    void show();
    void handBack();
    void hideNow();
    void setPhase(Phase phase);
    void onHostFrame();
    void onHostFrameSwapped();
    void onStripFrameSwapped();
    void restartQuiet();

    QPointer<QQuickItem> m_backdrop;
    QPointer<QQuickItem> m_overlay;
    QPointer<QQuickWindow> m_host;
    // Made and deleted here; a native child of the host window is also its QObject child.
    QPointer<QQuickWindow> m_strip;
    QQuickItem *m_content = nullptr; // in the strip window: the items, where they stand in the window
    QPointer<StillPicture> m_still;  // in the strip window, under the items
    bool m_backdropReady = false;
    bool m_wanted = false;
    bool m_covered = false;
    Phase m_phase = Phase::Hidden;
    int m_hostFramesSinceHandBack = 0;
    bool m_showable = false; // what shouldShow() said last
    QTimer m_quiet;          // running: too soon after a change or an input to show
};
