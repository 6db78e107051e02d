#pragma once

#include "PlayerSession.h"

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
class MediaPlayerScreenModel : public PlayerSession
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the screen before start(), with the address (also the video's identity for
    // resuming): the title of the overlay's bar.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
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

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool loading() const { return m_loading; }
    bool overlayShown() const { return m_overlayShown; }
    int hideCountdown() const { return m_hideCountdown; }
    bool paused() const { return m_paused; }
    double positionMs() const { return player()->position() * 1000; }
    double durationMs() const { return player()->duration() * 1000; }
    QString positionText() const;
    QString durationText() const;
    bool resumeQuestionOpen() const { return m_resumeQuestionOpen; }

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
    void titleChanged();
    void loadingChanged();
    void overlayShownChanged();
    void hideCountdownChanged();
    void pausedChanged();
    void positionChanged();
    void resumeQuestionOpenChanged();

private:
    // Reads the resume slot and opens the video.
    void openFirst() override;
    void onPosition(double seconds);
    void onPaused(bool paused);
    void onCompleted();
    void onError(const QString &text);
    void startHideTimer();
    void onHideTick();
    void onTimerComplete();
    void setOverlayShown(bool shown);
    void setHideCountdown(int countdown);
    void setResumeQuestionOpen(bool open);

    QString m_title;
    bool m_loading = true;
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
