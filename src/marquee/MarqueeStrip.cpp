#include "MarqueeStrip.h"

#include "StillPicture.h"

#include <QQuickWindow>

#include <algorithm>

namespace {
// Whether an item, or one of its descendants, draws something over a part of `sceneRect`.
bool drawsOver(const QQuickItem *item, const QRectF &sceneRect)
{
    if (!item->isVisible())
        return false;
    if (item->flags().testFlag(QQuickItem::ItemHasContents)
        && item->mapRectToScene(item->boundingRect()).intersects(sceneRect))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](const QQuickItem *child) { return drawsOver(child, sceneRect); });
}

// Host frames to wait after the hand-back before the strip window goes: the first frame
// that follows may have been synchronised before the scene's marquee moved again.
constexpr int kHandBackFrames = 2;

// How long the window stays untouched, and the strip wanted, before the strip window shows.
constexpr int kQuietMs = 1000;
} // namespace

MarqueeStrip::MarqueeStrip(QQuickItem *parent) : QQuickItem(parent), m_strip(new QQuickWindow)
{
    // A child window that the keyboard and the mouse pass through to the window under it.
    m_strip->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    m_strip->setColor(Qt::black);
    m_still = new StillPicture(m_strip->contentItem());
    m_content = new QQuickItem(m_strip->contentItem());
    connect(m_still, &StillPicture::grabbed, this, &MarqueeStrip::reconsider);
    connect(m_strip, &QQuickWindow::frameSwapped, this, &MarqueeStrip::onStripFrameSwapped, Qt::QueuedConnection);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &MarqueeStrip::reconsider);
}

MarqueeStrip::~MarqueeStrip()
{
    if (m_host) {
        disconnect(m_host, nullptr, this, nullptr);
        m_host->removeEventFilter(this);
    }
    delete m_strip;
}

void MarqueeStrip::setBackdrop(QQuickItem *item)
{
    if (m_backdrop == item)
        return;
    if (m_backdrop)
        disconnect(m_backdrop, nullptr, this, nullptr);
    m_backdrop = item;
    forgetStill();
    if (m_backdrop) {
        connect(m_backdrop, &QQuickItem::widthChanged, this, &MarqueeStrip::reconsider);
        connect(m_backdrop, &QQuickItem::heightChanged, this, &MarqueeStrip::reconsider);
    }
    emit backdropChanged();
    reconsider();
}

void MarqueeStrip::setBackdropReady(bool ready)
{
    if (m_backdropReady == ready)
        return;
    m_backdropReady = ready;
    // What the backdrop draws has changed since the last grab.
    forgetStill();
    emit backdropReadyChanged();
    reconsider();
}

void MarqueeStrip::setOverlay(QQuickItem *item)
{
    if (m_overlay == item)
        return;
    m_overlay = item;
    emit overlayChanged();
    reconsider();
}

void MarqueeStrip::setWanted(bool wanted)
{
    if (m_wanted == wanted)
        return;
    m_wanted = wanted;
    emit wantedChanged();
    reconsider();
}

void MarqueeStrip::componentComplete()
{
    QQuickItem::componentComplete();
    // The items declared inside draw in the strip window.
    for (QQuickItem *child : childItems())
        child->setParentItem(m_content);
    reconsider();
}

void MarqueeStrip::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    reconsider();
}

void MarqueeStrip::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        attachHost(value.window);
    else if (change == ItemVisibleHasChanged)
        reconsider();
}

void MarqueeStrip::attachHost(QQuickWindow *host)
{
    if (m_host == host)
        return;
    hideNow();
    if (m_host) {
        disconnect(m_host, nullptr, this, nullptr);
        m_host->removeEventFilter(this);
    }
    m_host = host;
    forgetStill();
    // Without a host the strip window would become a window of its own: it stays hidden.
    // (A host that goes first takes its child windows with it.)
    if (m_strip)
        m_strip->setParent(host);
    if (host) {
        host->installEventFilter(this);
        connect(host, &QWindow::visibilityChanged, this, &MarqueeStrip::reconsider);
        connect(host, &QQuickWindow::afterAnimating, this, &MarqueeStrip::onHostFrame);
        connect(host, &QQuickWindow::frameSwapped, this, &MarqueeStrip::onHostFrameSwapped, Qt::QueuedConnection);
    }
    reconsider();
}

// Whether anything the window puts in its overlay draws over the strip: a dialog's dimming
// or box, a notification. Checked on each frame of the window, as nothing can appear there
// without one.
bool MarqueeStrip::covered() const
{
    if (!m_overlay)
        return false;
    const QRectF strip = mapRectToScene(boundingRect());
    const QList<QQuickItem *> children = m_overlay->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](const QQuickItem *child) { return drawsOver(child, strip); });
}

bool MarqueeStrip::shouldShow() const
{
    if (!m_host || !m_wanted || !m_backdrop || !m_backdropReady || !isComponentComplete() || !isVisible())
        return false;
    // Qt Quick's software renderer redraws only what changed: there the strip gains nothing.
    if (m_host->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return false;
    const QWindow::Visibility visibility = m_host->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized && !windowRect().isEmpty() && !m_covered;
}

// Native windows stand on whole pixels: the strip window covers the item's whole pixels,
// and the items inside keep their fraction of a pixel.
QRect MarqueeStrip::windowRect() const { return mapRectToScene(boundingRect()).toAlignedRect(); }

bool MarqueeStrip::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: restartQuiet(); break;
    default: break;
    }
    return QQuickItem::eventFilter(watched, event);
}

// A strip window that shows or draws has paid its wait: input leaves it.
void MarqueeStrip::restartQuiet()
{
    if (m_phase == Phase::Hidden)
        m_quiet.start();
}

void MarqueeStrip::reconsider()
{
    m_covered = m_wanted && covered();
    const bool showable = shouldShow();
    if (showable != m_showable)
        restartQuiet();
    m_showable = showable;
    if (!showable) {
        const bool hostShown = m_host && m_host->isVisible() && m_host->visibility() != QWindow::Minimized;
        if (hostShown)
            handBack();
        else
            hideNow();
        return;
    }
    if (!m_still->shows(windowRect(), m_host->effectiveDevicePixelRatio())) {
        handBack();
        m_still->grab(m_backdrop, windowRect(), m_host->effectiveDevicePixelRatio());
        return;
    }
    if (m_phase == Phase::Hidden && m_quiet.isActive())
        return;
    show();
}

// The still no longer shows what lies under the strip. (A host that went first took the strip
// window and the still with it.)
void MarqueeStrip::forgetStill()
{
    if (m_still)
        m_still->forget();
}

void MarqueeStrip::show()
{
    const QRect rect = windowRect();
    m_still->setSize(rect.size());
    m_content->setPosition(mapToScene(QPointF()) - rect.topLeft());
    m_content->setSize(size());
    if (m_strip->geometry() != rect)
        m_strip->setGeometry(rect);
    switch (m_phase) {
    case Phase::Hidden:
        setPhase(Phase::Starting);
        m_strip->show();
        break;
    case Phase::Stopping: setPhase(Phase::Drawing); break;
    case Phase::Starting:
    case Phase::Drawing: break;
    }
}

void MarqueeStrip::handBack()
{
    switch (m_phase) {
    case Phase::Starting: hideNow(); break;
    case Phase::Drawing:
        m_hostFramesSinceHandBack = 0;
        setPhase(Phase::Stopping);
        m_host->update();
        break;
    case Phase::Hidden:
    case Phase::Stopping: break;
    }
}

void MarqueeStrip::hideNow()
{
    if (m_strip)
        m_strip->hide();
    setPhase(Phase::Hidden);
}

void MarqueeStrip::setPhase(Phase phase)
{
    const bool wasRunning = running();
    const bool wasDrawing = drawing();
    m_phase = phase;
    if (wasDrawing != drawing())
        emit drawingChanged();
    if (wasRunning != running())
        emit runningChanged();
}

void MarqueeStrip::onHostFrame()
{
    if (m_phase == Phase::Stopping && ++m_hostFramesSinceHandBack < kHandBackFrames)
        m_host->update();
    if (m_wanted && m_covered != covered())
        reconsider();
}

void MarqueeStrip::onHostFrameSwapped()
{
    if (m_phase == Phase::Stopping && m_hostFramesSinceHandBack >= kHandBackFrames)
        hideNow();
}

void MarqueeStrip::onStripFrameSwapped()
{
    if (m_phase == Phase::Starting)
        setPhase(Phase::Drawing);
}
