#include "MediaPlayerScreenModel.h"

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
    if (value >= double(Limits::max()))
        return Limits::max();
    return static_cast<Int>(value);
}
} // namespace

QString formatDuration(qint64 microseconds)
{
    const qint64 hours = microseconds / 3'600'000'000;
    const qint64 totalMinutes = microseconds / 60'000'000;
    const qint64 minutes = totalMinutes - 60 * hours;
    const qint64 seconds = microseconds / 1'000'000 - 60 * totalMinutes;
    const QString minutesSeconds = twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return hours == 0 ? minutesSeconds : twoDigits(hours) + QLatin1Char(':') + minutesSeconds;
}

MediaPlayerScreenModel::MediaPlayerScreenModel(QObject *parent) : QObject(parent), m_player(new MpvPlayer(this))
{
    m_player->setHardwareDecoding(true);
    m_player->setCaFile(App::instance()->context().playerCaFile.path());
    m_hideTimer.setInterval(kTickMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &MediaPlayerScreenModel::onHideTick);
    m_slotSaveTimer.setInterval(kSlotSaveMs);
    connect(&m_slotSaveTimer, &QTimer::timeout, this, [] { preferences().save(); });
}

MediaPlayerScreenModel::~MediaPlayerScreenModel()
{
    // Closing stops playback and sends the slot to disk: the stored position stays what the
    // last notification set.
    m_hideTimer.stop();
    m_player->disconnect(this);
    m_player->release();
    if (m_started)
        preferences().save();
}

void MediaPlayerScreenModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void MediaPlayerScreenModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

QString MediaPlayerScreenModel::positionText() const
{
    return formatDuration(wholeUnits<qint64>(m_player->position() * 1'000'000));
}

QString MediaPlayerScreenModel::durationText() const
{
    return formatDuration(wholeUnits<qint64>(m_player->duration() * 1'000'000));
}

void MediaPlayerScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    m_storedResume = preferences().integer(kResumeKey);
    m_storedLink = preferences().text(kLinkKey);
    m_offered = false;

    connect(m_player, &MpvPlayer::bufferingChanged, this, &MediaPlayerScreenModel::onBuffering);
    connect(m_player, &MpvPlayer::positionChanged, this, &MediaPlayerScreenModel::onPosition);
    connect(m_player, &MpvPlayer::pausedChanged, this, &MediaPlayerScreenModel::onPaused);
    connect(m_player, &MpvPlayer::durationChanged, this, &MediaPlayerScreenModel::positionChanged);
    connect(m_player, &MpvPlayer::completed, this, &MediaPlayerScreenModel::onCompleted);
    // Connected first: a refused address is reported from inside open().
    connect(m_player, &MpvPlayer::errorOccurred, this, &MediaPlayerScreenModel::onError);
    m_slotSaveTimer.start();
    m_player->open(m_url);
}

void MediaPlayerScreenModel::onPosition(double seconds)
{
    emit positionChanged();
    const int second = wholeUnits<int>(seconds);
    if (second >= kResumeFromSecond && !m_offered && m_storedLink == m_url && m_storedResume.value_or(0) > 0) {
        m_offered = true;
        // Asked right after this notification, not inside it.
        const auto ask = [this] { setResumeQuestionOpen(true); };
        QMetaObject::invokeMethod(this, ask, Qt::QueuedConnection);
    }
    // Several notifications a second: the disk gets the slot on the model's own schedule. Not
    // once the video has ended: libmpv may still report the end's position after it.
    if (second > kResumeFromSecond && !m_player->endReached()) {
        preferences().setText(kLinkKey, m_url, Preferences::Disk::Later);
        preferences().setInteger(kResumeKey, second, Preferences::Disk::Later);
    }
}

void MediaPlayerScreenModel::onPaused(bool paused)
{
    if (paused)
        preferences().save();
}

void MediaPlayerScreenModel::onBuffering(bool buffering)
{
    if (m_loading != buffering) {
        m_loading = buffering;
        emit loadingChanged();
    }
    if (m_buffering != buffering) {
        m_buffering = buffering;
        emit bufferingChanged();
    }
}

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
    if (m_buffering) {
        m_buffering = false;
        emit bufferingChanged();
    }
}

void MediaPlayerScreenModel::videoActivated()
{
    setOverlayShown(!m_overlayShown);
    startHideTimer();
}

void MediaPlayerScreenModel::togglePlayPause()
{
    if (m_paused)
        m_player->play();
    else
        m_player->pause();
    m_paused = !m_paused;
    emit pausedChanged();
}

void MediaPlayerScreenModel::jumpBackward() { m_player->seek(m_player->position() - kJumpSeconds); }

void MediaPlayerScreenModel::jumpForward() { m_player->seek(m_player->position() + kJumpSeconds); }

void MediaPlayerScreenModel::seekStarted() { m_player->pause(); }

void MediaPlayerScreenModel::seekMoved(double positionMs) { m_player->seek(wholeUnits<qint64>(positionMs) / 1000.0); }

void MediaPlayerScreenModel::seekFinished() { m_player->play(); }

void MediaPlayerScreenModel::resume()
{
    if (m_storedResume)
        m_player->seek(*m_storedResume);
    setResumeQuestionOpen(false);
}

void MediaPlayerScreenModel::startOver() { setResumeQuestionOpen(false); }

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
    if (m_overlayShown == shown)
        return;
    m_overlayShown = shown;
    emit overlayShownChanged();
}

void MediaPlayerScreenModel::setHideCountdown(int countdown)
{
    if (m_hideCountdown == countdown)
        return;
    m_hideCountdown = countdown;
    emit hideCountdownChanged();
}

void MediaPlayerScreenModel::setResumeQuestionOpen(bool open)
{
    if (m_resumeQuestionOpen == open)
        return;
    m_resumeQuestionOpen = open;
    emit resumeQuestionOpenChanged();
}
