#include "MpvPlayer.h"
#include "MpvLibrary.h"
#include "RedirectCheck.h"
#include "StreamPolicy.h"
#include "base/AssignNotified.h"
#include "text/RequestHeaders.h"

#include <QByteArrayList>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <utility>

namespace {

enum Observed : uint64_t {
    Position = 1,
    Duration,
    Buffered,
    Pause,
    PausedForCache,
    Seeking,
    EndReached,
    Mute,
    Volume,
    Seekable
};

// Options fixed for the player's whole life. No user config, no scripts (the on-screen
// controller, youtube-dl and the rest of mpv's built-ins included), no key bindings of
// mpv's own: keys belong to the application's focus traversal.
constexpr std::pair<const char *, const char *> fixedOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"input-builtin-bindings", "no"},
    // A playlist served from the network may not name local files or odd protocols.
    {"load-unsafe-playlists", "no"},
    {"tls-verify", "yes"},
    {"idle", "yes"},
    // Stay on the last frame at the end, so the progress line can still seek back;
    // the end is reported through eof-reached.
    {"keep-open", "yes"},
    // The renderer does not block the render thread waiting for a frame's display time.
    {"video-timing-offset", "0"},
    // Pictures go to the video item's render context only.
    {"vo", "libmpv"},
    // Subtitles stay inside the picture's frame, not in the black around it.
    {"sub-use-margins", "no"},
    // The plain scalers libmpv had as defaults before 0.37, on every release: from 0.37 on it
    // scales with lanczos and dithers by default, which costs a software renderer dearly
    // and, under Debian 13's, drew a scaled picture as scattered dots.
    {"scale", "bilinear"},
    {"dscale", "bilinear"},
    {"cscale", "bilinear"},
    {"dither-depth", "no"},
    {"correct-downscaling", "no"},
    {"linear-downscaling", "no"},
    {"sigmoid-upscaling", "no"},
};

// How far before the end a seek past it lands.
constexpr double kEndMargin = 0.5;

QString languageName(const QString &code)
{
    const QLocale::Language language = QLocale::codeToLanguage(code);
    return language == QLocale::AnyLanguage ? code : QLocale::languageToString(language);
}

QString takeString(const MpvLibrary &mpv, char *text)
{
    const QString result = QString::fromUtf8(text);
    mpv.free(text);
    return result;
}

} // namespace

MpvPlayer::MpvPlayer(QObject *parent) : QObject(parent), m_mpv(MpvLibrary::get())
{
    // mpv refuses to start unless numbers are printed the C way; Qt's application object
    // takes the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");

    if (!m_mpv)
        return;
    mpv_handle *handle = m_mpv->create();
    if (!handle) {
        qWarning().noquote() << "Failed to create the video player";
        return;
    }
    std::shared_ptr<mpv_handle> core(handle, m_mpv->terminateDestroy);
    for (const auto &[name, value] : fixedOptions)
        if (m_mpv->setOptionString(handle, name, value) < 0)
            qWarning().noquote() << "Failed to set the video player option" << name;

    if (m_mpv->initialize(handle) < 0) {
        qWarning().noquote() << "Failed to start the video player";
        return;
    }
    m_mpv->observeProperty(handle, Position, "time-pos", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(handle, Duration, "duration", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(handle, Buffered, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(handle, Pause, "pause", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(handle, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(handle, Seeking, "seeking", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(handle, EndReached, "eof-reached", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(handle, Mute, "mute", MPV_FORMAT_FLAG);
    m_mpv->observeProperty(handle, Volume, "volume", MPV_FORMAT_DOUBLE);
    m_mpv->observeProperty(handle, Seekable, "seekable", MPV_FORMAT_FLAG);
    // Warnings carry libavformat's reason for a failed load (HTTP status, TLS).
    m_mpv->requestLogMessages(handle, "warn");
    // Called on an mpv thread: only post to the UI thread, never call mpv from here.
    m_mpv->setWakeupCallback(
        handle,
        [](void *player) {
            QMetaObject::invokeMethod(static_cast<MpvPlayer *>(player), &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
    m_core = std::move(core);
    m_available = true;
}

MpvPlayer::~MpvPlayer() { release(); }

void MpvPlayer::preloadLibrary()
{
    QThreadPool::globalInstance()->start([] { MpvLibrary::get(); });
}

bool MpvPlayer::open(const QString &url, const Headers &headers)
{
    if (!m_core) {
        emit errorOccurred(QStringLiteral("The video player is not available"));
        return false;
    }
    // Nothing of the stream before plays on when this one cannot open.
    const auto refuse = [this](const QString &problem) {
        stop();
        fail(problem);
        return false;
    };
    if (const QString problem = StreamPolicy::sourceProblem(url, headers); !problem.isEmpty())
        return refuse(problem);
    QByteArrayList fields;
    for (const auto &[name, value] : headers)
        fields << (name + QStringLiteral(": ") + value).toUtf8();

    mpv_handle *h = m_core.get();
    // One list entry per header: mpv would split a single string at its commas.
    QList<mpv_node> entries(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        entries[i].format = MPV_FORMAT_STRING;
        entries[i].u.string = fields[i].data();
    }
    mpv_node_list list{int(entries.size()), entries.data(), nullptr};
    mpv_node node{};
    node.format = MPV_FORMAT_NODE_ARRAY;
    node.u.list = &list;
    // Always set, even to nothing: one stream's headers must never go to the next one.
    if (m_mpv->setProperty(h, "http-header-fields", MPV_FORMAT_NODE, &node) < 0)
        return refuse(QStringLiteral("Failed to hand the request headers to the video player"));
    const bool followsRedirects = StreamPolicy::libavformatFollowsRedirects(url, headers);
    if (!setNetworkOptions(h, StreamPolicy::allowedProtocols(url), followsRedirects))
        return refuse(QStringLiteral("Failed to hand the network options to the video player"));
    m_mpv->setPropertyString(h, "hwdec", m_hardwareDecoding ? "auto-safe" : "no");
    m_mpv->setPropertyString(h, "tls-ca-file", m_caFile.toUtf8().constData());
    setFlag("pause", false);

    // loadfile replace ends the stream before by itself and keeps the video output: a stop
    // first would take the output down and set it up again (a change of channel waits for it).
    forgetStream();
    m_opening = true;
    updateBuffering();
    m_pendingUrl = StreamPolicy::playerAddress(url);
    if (!followsRedirects) {
        m_redirectSource = m_pendingUrl;
        m_redirectHeaders = headers;
    }
    loadPending();
    return true;
}

// libavformat, told to follow no redirect, failed to load the source: perhaps at a redirect.
// The check follows the source's redirects under the stream policy, and the stream loads
// again from where they lead; without one, libavformat's reason stands.
void MpvPlayer::checkRedirects(const QString &failure)
{
    const QString source = std::exchange(m_redirectSource, {});
    m_redirectCheck = new RedirectCheck(source, m_redirectHeaders, m_caFile, this);
    connect(m_redirectCheck, &RedirectCheck::reached, this, [this, source, failure](const QString &reached) {
        dropRedirectCheck();
        if (reached == source) {
            fail(failure);
            return;
        }
        m_lastNetworkMessage.clear();
        m_pendingUrl = reached;
        loadPending();
    });
    connect(m_redirectCheck, &RedirectCheck::refused, this, [this](const QString &problem) {
        stop();
        fail(problem);
    });
}

// Also called from the check's own signal: it goes once that has returned, and says
// nothing more about a stream it no longer belongs to.
void MpvPlayer::dropRedirectCheck()
{
    if (!m_redirectCheck)
        return;
    m_redirectCheck->disconnect(this);
    m_redirectCheck->deleteLater();
    m_redirectCheck = nullptr;
}

// libavformat's options for the stream and everything it opens from there (playlists,
// segments, keys): the protocols it may use and, unless followRedirects, no redirect at all
// (the open fails at one). The demuxer also keeps to one connection for an HLS stream's
// segments: it would otherwise open the next segment's before the first frame, a TLS
// handshake that the start of every stream, and so every change of channel, waits for.
bool MpvPlayer::setNetworkOptions(mpv_handle *h, QByteArray protocols, bool followRedirects) const
{
    QByteArray zero("0");
    char multipleKey[] = "http_multiple";
    char whitelistKey[] = "protocol_whitelist";
    char redirectsKey[] = "max_redirects";
    mpv_node values[3]{};
    values[0].format = values[1].format = values[2].format = MPV_FORMAT_STRING;
    values[0].u.string = zero.data();
    values[1].u.string = protocols.data();
    values[2].u.string = zero.data();
    char *keys[] = {multipleKey, whitelistKey, redirectsKey};
    const int count = followRedirects ? 2 : 3;
    // The stream's options are the demuxer's but the first, an option of HLS alone.
    mpv_node_list demuxerList{count, values, keys};
    mpv_node_list streamList{count - 1, values + 1, keys + 1};
    for (const auto &[name, list] :
         {std::pair{"demuxer-lavf-o", &demuxerList}, std::pair{"stream-lavf-o", &streamList}}) {
        mpv_node map{};
        map.format = MPV_FORMAT_NODE_MAP;
        map.u.list = list;
        // Options both; as properties they apply from the next file on.
        if (m_mpv->setProperty(h, name, MPV_FORMAT_NODE, &map) < 0)
            return false;
    }
    return true;
}

// With video on, mpv needs the item's render context before it loads, or the picture
// would never be set up.
void MpvPlayer::loadPending()
{
    if (m_pendingUrl.isEmpty() || (m_videoOutput && !m_renderContextReady))
        return;
    command({"loadfile", m_pendingUrl.toUtf8(), "replace"});
    m_pendingUrl.clear();
}

void MpvPlayer::play() { setFlag("pause", false); }

void MpvPlayer::pause() { setFlag("pause", true); }

void MpvPlayer::togglePause() { command({"cycle", "pause"}); }

void MpvPlayer::seek(double seconds)
{
    if (std::isnan(seconds))
        return;
    if (m_duration > kEndMargin)
        seconds = std::min(seconds, m_duration - kEndMargin);
    seconds = std::max(seconds, 0.0);
    m_seekTarget = seconds;
    command({"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
    emit seekRequested();
}

void MpvPlayer::seekRelative(double seconds) { seek(m_seekTarget.value_or(m_position) + seconds); }

void MpvPlayer::setMuted(bool muted) { setFlag("mute", muted); }

void MpvPlayer::setVolume(int volume)
{
    if (!m_core)
        return;
    double level = std::clamp(volume, 0, 100);
    m_mpv->setPropertyAsync(m_core.get(), 0, "volume", MPV_FORMAT_DOUBLE, &level);
}

// mpv places subtitles by a whole percentage of the picture's height from its top.
void MpvPlayer::setSubtitleLift(double lift)
{
    lift = std::clamp(lift, 0.0, 1.0);
    if (m_subtitleLift == lift)
        return;
    m_subtitleLift = lift;
    if (m_core) {
        int64_t position = std::lround(100 * (1 - lift));
        m_mpv->setPropertyAsync(m_core.get(), 0, "sub-pos", MPV_FORMAT_INT64, &position);
    }
    emit subtitleLiftChanged();
}

void MpvPlayer::toggleMute() { command({"cycle", "mute"}); }

QString MpvPlayer::cycleAudio() { return cycleTrack("aid", "audio", tr("Audio")); }

QString MpvPlayer::cycleSubtitle() { return cycleTrack("sid", "sub", tr("Subtitles")); }

QString MpvPlayer::cycleTrack(const char *property, const char *type, const QString &kind)
{
    if (!m_core)
        return {};
    mpv_handle *h = m_core.get();
    // Synchronous, so that the label below names the track just chosen.
    const char *args[] = {"cycle", property, nullptr};
    m_mpv->command(h, args);
    const QByteArray current = QByteArray("current-tracks/") + type;
    const QString title = takeString(*m_mpv, m_mpv->getPropertyString(h, current + "/title"));
    const QString language = takeString(*m_mpv, m_mpv->getPropertyString(h, current + "/lang"));
    const QString id = takeString(*m_mpv, m_mpv->getPropertyString(h, current + "/id"));
    QString label;
    if (!title.isEmpty())
        label = title;
    else if (!language.isEmpty())
        label = languageName(language);
    else if (!id.isEmpty())
        label = tr("Track %1").arg(id);
    else
        label = tr("Off");
    return kind + QStringLiteral(": ") + label;
}

void MpvPlayer::stop()
{
    if (!m_core)
        return;
    command({"stop"});
    forgetStream();
}

void MpvPlayer::forgetStream()
{
    dropRedirectCheck();
    m_redirectSource.clear();
    m_pendingUrl.clear();
    m_fileLoaded = false;
    m_opening = m_pausedForCache = m_seeking = false;
    m_seekTarget.reset();
    setEndReached(false);
    assignNotified(m_seekable, false, this, &MpvPlayer::seekableChanged);
    m_lastNetworkMessage.clear();
    m_loadError.reset();
    assignNotified(m_position, 0.0, this, &MpvPlayer::positionChanged);
    assignNotified(m_duration, 0.0, this, &MpvPlayer::durationChanged);
    assignNotified(m_bufferedPosition, 0.0, this, &MpvPlayer::bufferedPositionChanged);
    assignNotified(m_framesRendered, 0, this, &MpvPlayer::framesRenderedChanged);
    updateBuffering();
}

void MpvPlayer::release()
{
    if (!m_core)
        return;
    stop();
    m_mpv->setWakeupCallback(m_core.get(), nullptr, nullptr);
    // A video item's renderer may still hold the core: it frees its render context on the
    // render thread and the core goes down after that.
    m_core.reset();
    m_renderContextReady = false;
    emit released();
}

void MpvPlayer::setHardwareDecoding(bool on)
{
    assignNotified(m_hardwareDecoding, on, this, &MpvPlayer::configurationChanged);
}

void MpvPlayer::setCaFile(const QString &path)
{
    assignNotified(m_caFile, path, this, &MpvPlayer::configurationChanged);
}

void MpvPlayer::setVideoOutput(bool on)
{
    if (m_videoOutput == on)
        return;
    m_videoOutput = on;
    if (m_core)
        m_mpv->setPropertyString(m_core.get(), "vo", on ? "libmpv" : "null");
    emit configurationChanged();
}

void MpvPlayer::setAudioOutput(bool on)
{
    if (m_audioOutput == on)
        return;
    m_audioOutput = on;
    if (m_core)
        m_mpv->setPropertyString(m_core.get(), "ao", on ? "" : "null");
    emit configurationChanged();
}

void MpvPlayer::renderContextReady(mpv_handle *core, bool ok)
{
    if (!m_core || core != m_core.get())
        return;
    if (!ok) {
        fail(QStringLiteral("Failed to set up video rendering"));
        return;
    }
    m_renderContextReady = true;
    loadPending();
}

void MpvPlayer::frameRendered()
{
    // Until the new file has loaded, a frame drawn is the stream before's last.
    if (!m_fileLoaded)
        return;
    assignNotified(m_framesRendered, m_framesRendered + 1, this, &MpvPlayer::framesRenderedChanged);
    if (m_framesRendered == 1)
        emit firstFrameRendered();
}

void MpvPlayer::drainEvents()
{
    // A handler may release or destroy the player.
    QPointer<MpvPlayer> self(this);
    while (self && m_core) {
        const mpv_event *event = m_mpv->waitEvent(m_core.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    // mpv hands out log lines after the other events: the reason for a failed load is
    // only known once the queue is empty.
    if (self && m_loadError) {
        QString text = QString::fromUtf8(m_mpv->errorString(*m_loadError));
        if (!m_lastNetworkMessage.isEmpty())
            text += QStringLiteral(" (%1)").arg(m_lastNetworkMessage);
        m_loadError.reset();
        if (!m_redirectSource.isEmpty() && !m_fileLoaded)
            checkRedirects(text);
        else
            fail(text);
    }
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        const double number = property->format == MPV_FORMAT_DOUBLE ? *static_cast<double *>(property->data) : 0;
        const bool flag = property->format == MPV_FORMAT_FLAG && *static_cast<int *>(property->data);
        switch (event.reply_userdata) {
        case Position: assignNotified(m_position, number, this, &MpvPlayer::positionChanged); break;
        case Duration: assignNotified(m_duration, number, this, &MpvPlayer::durationChanged); break;
        case Buffered: assignNotified(m_bufferedPosition, number, this, &MpvPlayer::bufferedPositionChanged); break;
        case Pause: assignNotified(m_paused, flag, this, &MpvPlayer::pausedChanged); break;
        case Mute: assignNotified(m_muted, flag, this, &MpvPlayer::mutedChanged); break;
        case Seekable: assignNotified(m_seekable, flag, this, &MpvPlayer::seekableChanged); break;
        case Volume:
            if (property->format == MPV_FORMAT_DOUBLE)
                assignNotified(m_volume, int(std::lround(number)), this, &MpvPlayer::volumeChanged);
            break;
        case PausedForCache:
            m_pausedForCache = flag;
            updateBuffering();
            break;
        case Seeking:
            m_seeking = flag;
            updateBuffering();
            break;
        case EndReached: setEndReached(flag); break;
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        m_fileLoaded = true;
        emit loaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        m_seekTarget.reset();
        m_opening = false;
        updateBuffering();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            m_loadError = end->error;
        } else if (end->reason == MPV_END_FILE_REASON_EOF) {
            setEndReached(true);
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        // libavformat's own lines ("https: HTTP error 403 Forbidden", "tls: ...") name
        // the reason without the address. libavformat logs process-wide, and mpv hands
        // its lines to one player only: with two players alive, the later one may not
        // get them.
        const auto *message = static_cast<const mpv_event_log_message *>(event.data);
        if (qstrcmp(message->prefix, "ffmpeg") == 0)
            m_lastNetworkMessage = QString::fromUtf8(message->text).trimmed();
        break;
    }
    default: break;
    }
}

void MpvPlayer::updateBuffering()
{
    assignNotified(m_buffering, m_opening || m_pausedForCache || m_seeking, this, &MpvPlayer::bufferingChanged);
}

void MpvPlayer::setEndReached(bool reached)
{
    if (assignNotified(m_endReached, reached, this, &MpvPlayer::endReachedChanged) && reached)
        emit completed();
}

void MpvPlayer::command(std::initializer_list<QByteArray> args)
{
    if (!m_core)
        return;
    std::vector<const char *> argv;
    for (const QByteArray &arg : args)
        argv.push_back(arg.constData());
    argv.push_back(nullptr);
    m_mpv->commandAsync(m_core.get(), 0, argv.data());
}

void MpvPlayer::setFlag(const char *name, bool value)
{
    if (!m_core)
        return;
    int flag = value;
    m_mpv->setPropertyAsync(m_core.get(), 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::fail(const QString &text)
{
    m_pendingUrl.clear();
    m_opening = false;
    updateBuffering();
    emit errorOccurred(text);
}
