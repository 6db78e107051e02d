#pragma once

#include "text/RequestHeaders.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

struct MpvLibrary;
struct mpv_handle;
struct mpv_event;
class MpvVideoItem;
class RedirectCheck;

// One libmpv player. Lives on the UI thread; mpv's own threads only ever post a queued
// call here, and every wake-up drains mpv's event queue.
//
// What it opens and where a stream may lead it is the stream policy's (StreamPolicy): only
// http and https addresses, an https source never continues over http, request headers go
// to mpv as a list (never one joined string) and to no other host than the source's (the
// redirects of all but a plain http source without headers are followed under the policy
// once libavformat stopped at one), and mpv runs without user config,
// scripts, youtube-dl or its own key bindings. The picture is drawn by an MpvVideoItem
// showing this player: with videoOutput on, open() loads the stream only once that item is
// ready to draw.
class MpvPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Seconds. position/duration are 0 until known; bufferedPosition is the position up
    // to which the stream is buffered (the end of the progress line's buffered range).
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    // True from open() until playback starts, and whenever playback waits for data.
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    // 0 to 100, the level of the sound while not muted.
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    // Whether mpv can seek in the stream: not in a live one, even where it reports the
    // duration of what the live playlist lists.
    Q_PROPERTY(bool seekable READ seekable NOTIFY seekableChanged)
    // Since `completed`, until a seek or a new source leaves the end.
    Q_PROPERTY(bool endReached READ endReached NOTIFY endReachedChanged)
    // How far up the subtitles move, as a share of the picture's height (0: their usual
    // place at the bottom), so that controls over the picture's lower part leave them readable.
    Q_PROPERTY(double subtitleLift READ subtitleLift WRITE setSubtitleLift NOTIFY subtitleLiftChanged)
    // New video frames drawn by the item since the last open().
    Q_PROPERTY(int framesRendered READ framesRendered NOTIFY framesRenderedChanged)
    // False when libmpv could not be loaded or mpv would not start: nothing ever plays.
    Q_PROPERTY(bool available READ available CONSTANT)

    // Configuration. Read by each open(): hardware decoding (auto-safe) for on-demand
    // video, off for live streams; the file of CAs (PEM) trusted instead of the system's, for
    // a private service (empty: the system's).
    // The outputs, which tests and benchmarks switch off, apply at once.
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY configurationChanged)
    Q_PROPERTY(QString caFile READ caFile WRITE setCaFile NOTIFY configurationChanged)
    Q_PROPERTY(bool videoOutput READ videoOutput WRITE setVideoOutput NOTIFY configurationChanged)
    Q_PROPERTY(bool audioOutput READ audioOutput WRITE setAudioOutput NOTIFY configurationChanged)

public:
    // Request headers in order: name, value. Sent with every request of the stream.
    using Headers = RequestHeaders;

    explicit MpvPlayer(QObject *parent = nullptr);
    ~MpvPlayer() override;

    // libmpv is loaded by the first player that needs it; this loads it on a worker
    // thread ahead of time, so that the first player does not wait.
    static void preloadLibrary();

    // Starts playing url from the beginning, replacing whatever played before. Returns
    // false (after errorOccurred) when the address or a header is refused; nothing is
    // requested then. Later failures arrive as errorOccurred.
    Q_INVOKABLE bool open(const QString &url, const MpvPlayer::Headers &headers = {});
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePause();
    // A target before the start goes to the start, one past the end to just before it:
    // there mpv may hold the last frame without ever reporting the end. Relative seeks count
    // from the target of a seek still under way, so that quick ones add up.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void seekRelative(double seconds);
    Q_INVOKABLE void toggleMute();
    // Switch to the next audio / subtitle track (wrapping through "off") and return a
    // short label of the one now chosen, e.g. "Audio: Burmese" or "Subtitles: Off".
    Q_INVOKABLE QString cycleAudio();
    Q_INVOKABLE QString cycleSubtitle();
    // Unloads the stream; the player can open another one.
    Q_INVOKABLE void stop();
    // Stops and shuts this player's mpv down for good; later calls do nothing (open()
    // reports an error).
    Q_INVOKABLE void release();

    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double bufferedPosition() const { return m_bufferedPosition; }
    bool buffering() const { return m_buffering; }
    bool paused() const { return m_paused; }
    bool endReached() const { return m_endReached; }
    bool seekable() const { return m_seekable; }
    bool muted() const { return m_muted; }
    void setMuted(bool muted);
    int volume() const { return m_volume; }
    void setVolume(int volume);
    double subtitleLift() const { return m_subtitleLift; }
    void setSubtitleLift(double lift);
    int framesRendered() const { return m_framesRendered; }
    bool available() const { return m_available; }

    bool hardwareDecoding() const { return m_hardwareDecoding; }
    void setHardwareDecoding(bool on);
    QString caFile() const { return m_caFile; }
    void setCaFile(const QString &path);
    bool videoOutput() const { return m_videoOutput; }
    void setVideoOutput(bool on);
    bool audioOutput() const { return m_audioOutput; }
    void setAudioOutput(bool on);

signals:
    void positionChanged(double position);
    void durationChanged(double duration);
    void bufferedPositionChanged(double position);
    void bufferingChanged(bool buffering);
    void pausedChanged(bool paused);
    void mutedChanged(bool muted);
    void volumeChanged(int volume);
    void endReachedChanged(bool endReached);
    void seekableChanged(bool seekable);
    void subtitleLiftChanged();
    void framesRenderedChanged(int frames);
    void configurationChanged();
    // seek() or seekRelative() was asked for; the new position follows once mpv is there.
    void seekRequested();
    // The stream was opened and its tracks are known.
    void loaded();
    // Playback reached the end of the stream.
    void completed();
    // The address or a header was refused, the stream failed to load, or playback broke.
    void errorOccurred(const QString &text);
    // The first new video frame after open() was drawn by the item.
    void firstFrameRendered();
    // release() ran; a video item lets go of its renderer.
    void released();

private:
    friend class MpvVideoItem;
    // For the video item: the mpv core to render (null once released), and the calls its
    // renderer makes back on this thread (whether it could set up drawing; a new frame).
    std::shared_ptr<mpv_handle> core() const { return m_core; }
    void renderContextReady(mpv_handle *core, bool ok);
    void frameRendered();

    void drainEvents();
    void handleEvent(const mpv_event &event);
    bool setNetworkOptions(mpv_handle *h, QByteArray protocols, bool followRedirects) const;
    void checkRedirects(const QString &failure);
    void dropRedirectCheck();
    void loadPending();
    // The state of the stream playing, back to nothing (stop() without its command).
    void forgetStream();
    void updateBuffering();
    void setEndReached(bool reached);
    QString cycleTrack(const char *property, const char *type, const QString &kind);
    void command(std::initializer_list<QByteArray> args);
    void setFlag(const char *name, bool value);
    void fail(const QString &text);

    const MpvLibrary *m_mpv; // null when libmpv could not be loaded
    std::shared_ptr<mpv_handle> m_core;
    bool m_available = false; // m_core was started; stays true after release()
    bool m_renderContextReady = false;
    QString m_pendingUrl; // waits for the video item's render context
    // A source whose redirects libavformat does not follow, until its load failed once.
    QString m_redirectSource;
    RequestHeaders m_redirectHeaders;
    QPointer<RedirectCheck> m_redirectCheck; // following them after that failure

    bool m_hardwareDecoding = true;
    QString m_caFile;
    bool m_videoOutput = true;
    bool m_audioOutput = true;

    double m_position = 0;
    double m_duration = 0;
    double m_bufferedPosition = 0;
    bool m_opening = false; // from open() until playback starts
    bool m_pausedForCache = false;
    bool m_seeking = false;
    std::optional<double> m_seekTarget; // until playback restarts there
    bool m_buffering = false;
    bool m_paused = false;
    bool m_muted = false;
    int m_volume = 100;
    double m_subtitleLift = 0;
    // The file opened last has loaded: its frames count.
    bool m_fileLoaded = false;
    bool m_endReached = false;
    bool m_seekable = false;
    int m_framesRendered = 0;
    std::optional<int> m_loadError; // reported once the event queue is drained
    QString m_lastNetworkMessage;   // libavformat's own words for why a load failed
};
