#include "MpvVideoItem.h"
#include "MpvLibrary.h"

#include <QGuiApplication>
#include <QMatrix4x4>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGNode>

#include <array>
#include <vector>

class MpvPictureNode;

// How the render thread (and mpv's update callback) reach the item on the UI thread: the
// item clears the pointer in its destructor, so nothing is posted to it once it is gone,
// and Qt drops calls still queued for it. The node and the window's size belong to the
// render thread (set while the UI thread waits in the scene graph's sync, or by the node).
struct ItemLink {
    QMutex mutex;
    MpvVideoItem *item = nullptr;
    MpvPictureNode *node = nullptr;
    QSize windowPixels;
    qreal pixelRatio = 1;

    template<typename Call>
    void post(Call call)
    {
        QMutexLocker lock(&mutex);
        if (item) {
            const auto callItem = [item = item, call] { call(item); };
            QMetaObject::invokeMethod(item, callItem, Qt::QueuedConnection);
        }
    }
};

// The item's scene graph node: draws nothing itself, but tells where the item is in the
// window this frame. Lives on the render thread, and so does everything here: every
// mpv_render_* call happens with the window's OpenGL context current, and the render
// context is freed here too, before the core it holds can go down.
class MpvPictureNode : public QSGNode
{
public:
    MpvPictureNode(std::shared_ptr<ItemLink> link, QQuickWindow *window) : m_link(std::move(link)), m_window(window)
    {
        m_link->node = this;
    }

    ~MpvPictureNode() override
    {
        if (m_link->node == this)
            m_link->node = nullptr;
        freeContext();
    }

    // While the UI thread waits.
    void synchronize(MpvVideoItem *item)
    {
        m_wanted = item->core();
        m_size = item->size();
    }

    // At the start of the window's render pass, after it was cleared.
    void render()
    {
        if (m_wanted != m_core) {
            freeContext();
            createContext();
        }
        QRect area;
        if (!placement(&area))
            return;
        m_window->beginExternalCommands();
        // The scene graph's state of its last pass (stencil or depth tests among it) would
        // hide what mpv draws; only the render target stays bound.
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLint framebuffer = 0;
        gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        QQuickOpenGLUtils::resetOpenGLState();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        if (m_context)
            renderVideo(area, framebuffer);
        else
            clear(area); // black before the first frame, after the last, and with no player at all
        QQuickOpenGLUtils::resetOpenGLState();
        m_window->endExternalCommands();
    }

private:
    // The item's rectangle in the window's pixels (top-down) as the scene graph shows it
    // this frame: the product of the transforms above the node, animators' included.
    // False when it is not shown: hidden, fully transparent, out of the window, or not
    // in the window's scene at all.
    bool placement(QRect *area) const
    {
        QMatrix4x4 matrix;
        const QSGNode *node = this;
        for (; node->parent(); node = node->parent()) {
            if (node->type() == QSGNode::TransformNodeType)
                matrix = static_cast<const QSGTransformNode *>(node)->matrix() * matrix;
            else if (node->type() == QSGNode::OpacityNodeType
                     && static_cast<const QSGOpacityNode *>(node)->opacity() <= 0)
                return false;
        }
        if (node->type() != QSGNode::RootNodeType || m_size.isEmpty())
            return false;
        const qreal ratio = m_link->pixelRatio;
        const QRectF shown = matrix.mapRect(QRectF(QPointF(0, 0), m_size));
        *area = QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
        return area->intersects(QRect(QPoint(0, 0), m_link->windowPixels));
    }

    void clear(const QRect &area)
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(area.x(), m_link->windowPixels.height() - area.y() - area.height(), area.width(), area.height());
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glDisable(GL_SCISSOR_TEST);
    }

    // mpv draws into the whole window, fitting the picture into the area its margins leave;
    // mpv fills the rest black, which the window's black matches. The area may reach past
    // the window's right and top edges: the target is made that much larger, and OpenGL
    // clips what falls outside. (The target starts at the window's lower left corner, so
    // an area past the left or bottom edge is squeezed in.)
    void renderVideo(const QRect &area, GLint framebuffer)
    {
        const QSize window = m_link->windowPixels;
        const int left = std::max(area.left(), 0);
        const int width = std::max(window.width(), area.left() + area.width());
        const int height = std::max(window.height(), window.height() - area.top());
        const int top = area.top() + height - window.height();
        const int bottom = std::max(window.height() - area.top() - area.height(), 0);
        setMargins({double(left) / width, double(width - area.left() - area.width()) / width, double(top) / height,
                    double(bottom) / height});

        mpv_render_frame_info next{};
        mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next};
        m_mpv->renderContextGetInfo(m_context, query);
        const bool newFrame
            = (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);

        mpv_opengl_fbo fbo{int(framebuffer), width, height, 0};
        int flipY = 1; // the window's framebuffer has its origin at the bottom
        int block = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        m_mpv->renderContextRender(m_context, params);
        if (newFrame)
            m_link->post([](MpvVideoItem *item) { item->frameRendered(); });
    }

    // Left, right, top, bottom, as shares of the target. mpv applies them on its own
    // threads (a call that waited here could wait for this very thread) and asks for a
    // new frame once they hold: a move shows one frame late.
    void setMargins(const std::array<double, 4> &margins)
    {
        if (margins == m_margins)
            return;
        static const char *const names[] = {"video-margin-ratio-left", "video-margin-ratio-right",
                                            "video-margin-ratio-top", "video-margin-ratio-bottom"};
        for (size_t i = 0; i < margins.size(); ++i) {
            double value = margins[i];
            m_mpv->setPropertyAsync(m_core.get(), 0, names[i], MPV_FORMAT_DOUBLE, &value);
        }
        m_margins = margins;
    }

    void createContext()
    {
        m_core = m_wanted;
        m_margins = {};
        if (!m_core)
            return;
        m_mpv = MpvLibrary::get();
        mpv_opengl_init_params glInit{[](void *, const char *name) -> void * {
                                          QOpenGLContext *context = QOpenGLContext::currentContext();
                                          return context ? reinterpret_cast<void *>(context->getProcAddress(name))
                                                         : nullptr;
                                      },
                                      nullptr};
        char api[] = MPV_RENDER_API_TYPE_OPENGL;
        std::vector<mpv_render_param> params = {
            {MPV_RENDER_PARAM_API_TYPE, api},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        };
#if QT_CONFIG(xcb)
        // Lets hardware decoders hand their frames to OpenGL without a copy.
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            params.push_back({MPV_RENDER_PARAM_X11_DISPLAY, x11->display()});
#endif
        params.push_back({MPV_RENDER_PARAM_INVALID, nullptr});
        mpv_handle *core = m_core.get();
        if (m_mpv->renderContextCreate(&m_context, core, params.data()) < 0) {
            m_context = nullptr;
            m_link->post([core](MpvVideoItem *item) { item->renderContextReady(core, false); });
            return;
        }
        // Runs on an mpv thread: only ask the item for a new frame, never render here.
        m_mpv->renderContextSetUpdateCallback(
            m_context,
            [](void *link) { static_cast<ItemLink *>(link)->post([](MpvVideoItem *item) { item->update(); }); },
            m_link.get());
        m_link->post([core](MpvVideoItem *item) { item->renderContextReady(core, true); });
    }

    void freeContext()
    {
        if (m_context)
            m_mpv->renderContextFree(m_context);
        m_context = nullptr;
        m_core.reset();
    }

    std::shared_ptr<ItemLink> m_link;
    QQuickWindow *m_window;
    std::shared_ptr<mpv_handle> m_wanted; // the core the item shows, as of the last sync
    QSizeF m_size;                        // the item's, as of the last sync
    std::shared_ptr<mpv_handle> m_core;   // the core m_context renders
    mpv_render_context *m_context = nullptr;
    // Set whenever m_context is: a core exists only once the library is loaded.
    const MpvLibrary *m_mpv = nullptr;
    std::array<double, 4> m_margins{}; // as last handed to m_core
};

MpvVideoItem::MpvVideoItem(QQuickItem *parent) : QQuickItem(parent), m_link(std::make_shared<ItemLink>())
{
    m_link->item = this;
    setFlag(ItemHasContents);
}

MpvVideoItem::~MpvVideoItem()
{
    watchWindow(nullptr);
    QMutexLocker lock(&m_link->mutex);
    m_link->item = nullptr;
}

void MpvVideoItem::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        // Let the node drop the core as soon as the player is gone.
        connect(m_player, &MpvPlayer::released, this, &QQuickItem::update);
        connect(m_player, &QObject::destroyed, this, &QQuickItem::update);
    }
    emit playerChanged();
    update();
}

QSGNode *MpvVideoItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    auto *picture = static_cast<MpvPictureNode *>(node);
    if (!picture)
        picture = new MpvPictureNode(m_link, window());
    picture->synchronize(this);
    return picture;
}

void MpvVideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchWindow(value.window);
}

// The window's render thread draws the picture at the start of each frame's pass, and
// learns the window's size in pixels while the UI thread waits in the sync.
void MpvVideoItem::watchWindow(QQuickWindow *window)
{
    disconnect(m_beforeSync);
    disconnect(m_beforePass);
    if (!window)
        return;
    m_beforeSync = connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [link = m_link, window] {
            link->pixelRatio = window->effectiveDevicePixelRatio();
            link->windowPixels = window->size() * link->pixelRatio;
        },
        Qt::DirectConnection);
    m_beforePass = connect(
        window, &QQuickWindow::beforeRenderPassRecording, window,
        [link = m_link] {
            if (link->node)
                link->node->render();
        },
        Qt::DirectConnection);
}

std::shared_ptr<mpv_handle> MpvVideoItem::core() const { return m_player ? m_player->core() : nullptr; }

void MpvVideoItem::renderContextReady(mpv_handle *core, bool ok)
{
    if (m_player)
        m_player->renderContextReady(core, ok);
}

void MpvVideoItem::frameRendered()
{
    if (m_player)
        m_player->frameRendered();
}
