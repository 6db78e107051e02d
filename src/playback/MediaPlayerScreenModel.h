#pragma once

#include "player/MpvPlayer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A duration in microseconds as "mm:ss", or "hh:mm:ss" from one hour on; each part padded
// to two digits.
QString formatDuration(qint64 microseconds);

// The on-demand player: one video from the beginning, the overlay with its hide countdown,
// 30-second jumps, the seek slider, and the application's single resume slot (Preferences
// "link" and "resume"): offered back when the same address opens again. The slot follows
// every second in memory; the disk gets it every kSlotSaveMs while playing, on a pause, on
// a playback error and on closing, so that a crash loses at most that much.
class MediaPlayerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the screen before start(): the address (also the video's identity for
    // resuming) and the title of the overlay's bar.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY overlayShownChanged)
    Q_PROPERTY(int hideCountdown READ hideCountdown NOTIFY hideCountdownChanged)
    // The play/pause button's own flag: set after the button paused the video.
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    // The bottom bar, refreshed on every position notification.
    Q_PROPERTY(double positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY positionChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY positionChanged)
    Q_PROPERTY(bool resumeQuestionOpen READ resumeQuestionOpen NOTIFY resumeQuestionOpenChanged)
public:
    static constexpr int kHideCountdownStart = 3; // the overlay hides on the fourth tick
    static constexpr int kTickMs = 1000;
    static constexpr double kJumpSeconds = 30;
    // Positions from this second on may offer to resume; past it they are stored.
    static constexpr int kResumeFromSecond = 5;
    static constexpr int kSlotSaveMs = 15000;

    explicit MediaPlayerScreenModel(QObject *parent = nullptr);
    ~MediaPlayerScreenModel() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    MpvPlayer *player() const { return m_player; }
    bool loading() const { return m_loading; }
    bool buffering() const { return m_buffering; }
    bool overlayShown() const { return m_overlayShown; }
    int hideCountdown() const { return m_hideCountdown; }
    bool paused() const { return m_paused; }
    double positionMs() const { return m_player->position() * 1000; }
    double durationMs() const { return m_player->duration() * 1000; }
    QString positionText() const;
    QString durationText() const;
    bool resumeQuestionOpen() const { return m_resumeQuestionOpen; }

    // Reads the resume slot and opens the video (playOrResume); once, after url is set.
    Q_INVOKABLE void start();
    // A click on the video area, or Enter while it has the focus.
    Q_INVOKABLE void videoActivated();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void jumpBackward();
    Q_INVOKABLE void jumpForward();
    // The seek slider: a drag pauses, every move seeks, the release plays.
    Q_INVOKABLE void seekStarted();
    Q_INVOKABLE void seekMoved(double positionMs);
    Q_INVOKABLE void seekFinished();
    // The resume question's two answers.
    Q_INVOKABLE void resume();
    Q_INVOKABLE void startOver();
    // The navigation stack's Back: true when it only hid the overlay and the screen stays.
    Q_INVOKABLE bool backAction();

signals:
    void urlChanged();
    void titleChanged();
    void loadingChanged();
    void bufferingChanged();
    void overlayShownChanged();
    void hideCountdownChanged();
    void pausedChanged();
    void positionChanged();
    void resumeQuestionOpenChanged();

private:
    void onPosition(double seconds);
    void onPaused(bool paused);
    void onBuffering(bool buffering);
    void onCompleted();
    void onError(const QString &text);
    void startHideTimer();
    void onHideTick();
    void onTimerComplete();
    void setOverlayShown(bool shown);
    void setHideCountdown(int countdown);
    void setResumeQuestionOpen(bool open);

    MpvPlayer *m_player;
    QString m_url;
    QString m_title;
    bool m_started = false;
    bool m_loading = true;
    bool m_buffering = false;
    bool m_overlayShown = false;
    bool m_paused = false;
    int m_hideCountdown = kHideCountdownStart;
    QTimer m_hideTimer;
    QTimer m_slotSaveTimer;

    // The resume slot as it was when the video opened.
    std::optional<int> m_storedResume;
    std::optional<QString> m_storedLink;
    bool m_offered = false;
    bool m_resumeQuestionOpen = false;
};
