#include "MediaPlayerScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {
const QString kLinkKey = QStringLiteral("link");
const QString kResumeKey = QStringLiteral("resume");

Preferences &preferences() { return App::instance()->context().preferences; }

QString twoDigits(qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// A player value in whole units (seconds, microseconds, milliseconds), truncated. A stream
// may claim any time position and casting a double beyond an integer's range is undefined:
// such values are held at the ends of the range, and one that is not a number counts as 0.
template<typename Int>
Int wholeUnits(double value)
{
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value))
        return 0;
    if (value <= double(Limits::min()))
        return Limits::min();
    // For qint64, double(max) rounds up to 2^63, one past the largest value, so the test must be
    // >= to keep that value away from the cast.
    if (value >= double(Limits::max()))
        return Limits::max();
    return static_cast<Int>(value);
}
} // namespace

// Each unit is the total less what the larger units hold. 3,725,000,000 microseconds give 1 hour,
// 62 total minutes, so 2 minutes, and 3725 - 3720 = 5 seconds: "01:02:05". Below one hour the
// hours are dropped: 65 seconds give "01:05".
QString formatDuration(qint64 microseconds)
{
    const qint64 hours = microseconds / 3'600'000'000;
    const qint64 totalMinutes = microseconds / 60'000'000;
    const qint64 minutes = totalMinutes - 60 * hours;
    const qint64 seconds = microseconds / 1'000'000 - 60 * totalMinutes;
    const QString minutesSeconds = twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return hours == 0 ? minutesSeconds : twoDigits(hours) + QLatin1Char(':') + minutesSeconds;
}

MediaPlayerScreenModel::MediaPlayerScreenModel(QObject *parent) : PlayerSession(Decoding::Hardware, parent)
{
    m_hideTimer.setInterval(kTickMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &MediaPlayerScreenModel::onHideTick);
    m_slotSaveTimer.setInterval(kSlotSaveMs);
    connect(&m_slotSaveTimer, &QTimer::timeout, this, [] { preferences().save(); });
}

MediaPlayerScreenModel::~MediaPlayerScreenModel()
{
    // Closing stops playback (the session releases the player without listening to it) and
    // sends the slot to disk: the stored position stays what the last notification set.
    m_hideTimer.stop();
    if (started())
        preferences().save();
}

void MediaPlayerScreenModel::setTitle(const QString &title)
{
    assignNotified(m_title, title, this, &MediaPlayerScreenModel::titleChanged);
}

QString MediaPlayerScreenModel::positionText() const
{
    return formatDuration(wholeUnits<qint64>(player()->position() * 1'000'000));
}

QString MediaPlayerScreenModel::durationText() const
{
    return formatDuration(wholeUnits<qint64>(player()->duration() * 1'000'000));
}

void MediaPlayerScreenModel::openFirst()
{
    m_storedResume = preferences().integer(kResumeKey);
    m_storedLink = preferences().text(kLinkKey);
    m_offered = false;

    // The loading indicator follows the player's own buffering, errors or not.
    connect(player(), &MpvPlayer::bufferingChanged, this, [this](bool buffering) {
        assignNotified(m_loading, buffering, this, &MediaPlayerScreenModel::loadingChanged);
    });
    connect(player(), &MpvPlayer::positionChanged, this, &MediaPlayerScreenModel::onPosition);
    connect(player(), &MpvPlayer::pausedChanged, this, &MediaPlayerScreenModel::onPaused);
    connect(player(), &MpvPlayer::durationChanged, this, &MediaPlayerScreenModel::positionChanged);
    connect(player(), &MpvPlayer::completed, this, &MediaPlayerScreenModel::onCompleted);
    // Connected before opening: a refused address is reported from inside open().
    connect(player(), &MpvPlayer::errorOccurred, this, &MediaPlayerScreenModel::onError);
    m_slotSaveTimer.start();
    player()->open(url());
}

void MediaPlayerScreenModel::onPosition(double seconds)
{
    emit positionChanged();
    const int second = wholeUnits<int>(seconds);
    if (second >= kResumeFromSecond && !m_offered && m_storedLink == url() && m_storedResume.value_or(0) > 0) {
        m_offered = true;
        // Asked right after this notification, not inside it.
        const auto ask = [this] { setResumeQuestionOpen(true); };
        QMetaObject::invokeMethod(this, ask, Qt::QueuedConnection);
    }
    // Several notifications a second: the disk gets the slot on the model's own schedule. Not
    // once the video has ended: libmpv may still report the end's position after it.
    if (second > kResumeFromSecond && !player()->endReached()) {
        preferences().setText(kLinkKey, url(), Preferences::Disk::Later);
        preferences().setInteger(kResumeKey, second, Preferences::Disk::Later);
    }
}

void MediaPlayerScreenModel::onPaused(bool paused)
{
    if (paused)
        preferences().save();
}

// With both keys gone, a later start() finds no saved position and does not ask about resuming.
void MediaPlayerScreenModel::onCompleted()
{
    qInfo().noquote() << "Video completed";
    preferences().remove(kResumeKey);
    preferences().remove(kLinkKey);
}

void MediaPlayerScreenModel::onError(const QString &text)
{
    qInfo().noquote() << QStringLiteral("Player Error: ") + text;
    preferences().save(); // playback may have stopped for good
}

// The countdown restarts even when this click hides the overlay; when it runs out,
// setOverlayShown() finds nothing to change.
void MediaPlayerScreenModel::videoActivated()
{
    setOverlayShown(!m_overlayShown);
    startHideTimer();
}

void MediaPlayerScreenModel::togglePlayPause()
{
    if (m_paused)
        player()->play();
    else
        player()->pause();
    m_paused = !m_paused;
    emit pausedChanged();
}

void MediaPlayerScreenModel::jumpBackward() { player()->seek(player()->position() - kJumpSeconds); }

void MediaPlayerScreenModel::jumpForward() { player()->seek(player()->position() + kJumpSeconds); }

void MediaPlayerScreenModel::seekStarted() { player()->pause(); }

void MediaPlayerScreenModel::seekMoved(double positionMs) { player()->seek(wholeUnits<qint64>(positionMs) / 1000.0); }

void MediaPlayerScreenModel::seekFinished() { player()->play(); }

void MediaPlayerScreenModel::resume()
{
    if (m_storedResume)
        player()->seek(*m_storedResume);
    setResumeQuestionOpen(false);
}

// Needs no seek: start() opened the address without a position, so playback goes on from where it
// is.
void MediaPlayerScreenModel::startOver() { setResumeQuestionOpen(false); }

// True means the back action was used up by hiding the overlay; false leaves it to the caller.
bool MediaPlayerScreenModel::backAction()
{
    if (!m_overlayShown)
        return false;
    setOverlayShown(false);
    return true;
}

// Every click on the video area starts the countdown afresh; the overlay's own buttons
// leave it running.
void MediaPlayerScreenModel::startHideTimer()
{
    m_hideTimer.stop();
    setHideCountdown(kHideCountdownStart);
    m_hideTimer.start();
}

// Zero is shown for one full interval before the overlay goes. Counting from 3, three ticks give
// 2, 1 and 0, and the fourth hides it.
void MediaPlayerScreenModel::onHideTick()
{
    if (m_hideCountdown <= 0) {
        m_hideTimer.stop();
        onTimerComplete();
    } else {
        setHideCountdown(m_hideCountdown - 1);
    }
}

void MediaPlayerScreenModel::onTimerComplete()
{
    setOverlayShown(false);
    qInfo().noquote() << "Timer completed!";
}

void MediaPlayerScreenModel::setOverlayShown(bool shown)
{
    assignNotified(m_overlayShown, shown, this, &MediaPlayerScreenModel::overlayShownChanged);
}

void MediaPlayerScreenModel::setHideCountdown(int countdown)
{
    assignNotified(m_hideCountdown, countdown, this, &MediaPlayerScreenModel::hideCountdownChanged);
}

void MediaPlayerScreenModel::setResumeQuestionOpen(bool open)
{
    assignNotified(m_resumeQuestionOpen, open, this, &MediaPlayerScreenModel::resumeQuestionOpenChanged);
}
