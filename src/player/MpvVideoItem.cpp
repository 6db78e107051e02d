#include "MpvVideoItem.h"
#include "MpvLibrary.h"

#include <QGuiApplication>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

#include <vector>

// How the render thread (and mpv's update callback) reach the item on the UI thread: the
// item clears the pointer in its destructor, so nothing is posted to it once it is gone,
// and Qt drops calls still queued for it.
struct ItemLink {
    QMutex mutex;
    MpvVideoItem *item = nullptr;

    template<typename Call>
    void post(Call call)
    {
        QMutexLocker lock(&mutex);
        if (item)
            QMetaObject::invokeMethod(item, [item = item, call] { call(item); }, Qt::QueuedConnection);
    }
};

// Lives on the render thread. Every mpv_render_* call happens here, with the window's
// OpenGL context current; the render context is freed here too, before the core it holds
// can go down.
class MpvRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvRenderer(std::shared_ptr<ItemLink> link)
        : m_link(std::move(link))
    {
    }

    ~MpvRenderer() override { freeContext(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        m_wanted = static_cast<MpvVideoItem *>(item)->core();
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (m_wanted != m_core) {
            freeContext();
            createContext();
        }
        QOpenGLFramebufferObject *target = framebufferObject();
        target->bind();
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        // Black before the first frame, after the last, and with no player at all.
        gl->glViewport(0, 0, target->width(), target->height());
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        if (!m_context)
            return;

        mpv_render_frame_info next{};
        mpv_render_param query[] = {{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        m_mpv->renderContextGetInfo(m_context, query[0]);
        const bool newFrame = (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);

        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        int block = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        m_mpv->renderContextRender(m_context, params);
        QQuickOpenGLUtils::resetOpenGLState();
        if (newFrame)
            m_link->post([](MpvVideoItem *item) { item->frameRendered(); });
    }

private:
    void createContext()
    {
        m_core = m_wanted;
        if (!m_core)
            return;
        m_mpv = MpvLibrary::get();
        mpv_opengl_init_params glInit{
            [](void *, const char *name) -> void * {
                QOpenGLContext *context = QOpenGLContext::currentContext();
                return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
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
            [](void *link) {
                static_cast<ItemLink *>(link)->post([](MpvVideoItem *item) { item->update(); });
            },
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
    std::shared_ptr<mpv_handle> m_wanted; // the core the item shows, as of the last sync
    std::shared_ptr<mpv_handle> m_core;   // the core m_context renders
    mpv_render_context *m_context = nullptr;
    // Set whenever m_context is: a core exists only once the library is loaded.
    const MpvLibrary *m_mpv = nullptr;
};

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_link(std::make_shared<ItemLink>())
{
    m_link->item = this;
}

MpvVideoItem::~MpvVideoItem()
{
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
        // Let the renderer drop the core as soon as the player is gone.
        connect(m_player, &MpvPlayer::released, this, &QQuickItem::update);
        connect(m_player, &QObject::destroyed, this, &QQuickItem::update);
    }
    emit playerChanged();
    update();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvRenderer(m_link);
}

std::shared_ptr<mpv_handle> MpvVideoItem::core() const
{
    return m_player ? m_player->core() : nullptr;
}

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
