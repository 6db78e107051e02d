/*
 * Turns a run of steps through a channel list into one stream change after the stepping stops. A
 * step moves only m_banner and restarts two timers; when the settle timer fires, settle() passes
 * that index to open(), which takes the sources from m_sources or the service, asks the content
 * gate, then moves m_watched and emits openRequested. A ticket from m_requests marks the newest
 * request, so an older one still waiting gives up when its answer comes.
 */
#include "ChannelZapper.h"

#include "account/ContentGate.h"
#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>

namespace {
// The first source the live player itself plays; YouTube and unknown types would leave it.
const ChannelSource *playableSource(const QList<ChannelSource> &sources)
{
    // Asked with a fixed premium value, so the type alone picks the source; open() asks again with
    // the user's stored one.
    for (const ChannelSource &source : sources)
        if (ContentGate::decide(QStringLiteral("1"), QStringLiteral("live"), source.type)
            == ContentGate::Opens::LivePlayer)
            return &source;
    return nullptr;
}
} // namespace

ChannelZapper::ChannelZapper(QObject *parent) : QObject(parent), m_service(App::instance()->context().channels)
{
    m_bannerTimer.setSingleShot(true);
    m_bannerTimer.setInterval(kBannerMs);
    connect(&m_bannerTimer, &QTimer::timeout, this, [this] {
        m_bannerShown = false;
        emit bannerChanged();
    });
    m_settleTimer.setSingleShot(true);
    // On time: a coarse timer may be 30 ms late, all of it added to the change of channel.
    m_settleTimer.setTimerType(Qt::PreciseTimer);
    m_settleTimer.setInterval(kSettleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &ChannelZapper::settle);
}

void ChannelZapper::setOrigin(const QVariantMap &origin)
{
    m_origin = origin;
    m_channels = origin.value(QStringLiteral("channels")).toList();
    const int index = origin.value(QStringLiteral("index"), -1).toInt();
    // A missing or out-of-range index empties the list, which turns enabled() false and stops
    // stepping.
    if (index < 0 || index >= m_channels.size())
        m_channels.clear();
    m_opened = m_watched = m_banner = m_channels.isEmpty() ? -1 : index;
    m_previous = -1;
    emit originChanged();
    emit watchedChanged();
    emit bannerChanged();
    prefetchNeighbours();
}

QVariantMap ChannelZapper::channel(int index) const
{
    // Out of range gives an empty map, hence an empty name and logo and the id -1, which
    // prefetch() refuses.
    return index >= 0 && index < m_channels.size() ? m_channels.at(index).toMap() : QVariantMap();
}

qint64 ChannelZapper::channelId(int index) const { return channel(index).value(QStringLiteral("id"), -1).toLongLong(); }

QString ChannelZapper::name() const { return channel(m_banner).value(QStringLiteral("name")).toString(); }

QString ChannelZapper::logo() const { return channel(m_banner).value(QStringLiteral("logo")).toString(); }

QString ChannelZapper::place() const
{
    return m_banner < 0 ? QString() : QStringLiteral("%1 / %2").arg(m_banner + 1).arg(m_channels.size());
}

void ChannelZapper::step(int delta)
{
    if (!enabled())
        return;
    const int count = int(m_channels.size());
    // The remainder keeps the sign of a negative number, hence the added count: from 0 of 40, a
    // step of -1 gives -1, then 39.
    moveBanner(((m_banner + delta) % count + count) % count);
}

void ChannelZapper::returnToLast()
{
    // Opening that channel swaps m_previous and m_watched, so a second call goes back again.
    if (enabled() && m_previous >= 0)
        moveBanner(m_previous);
}

void ChannelZapper::moveBanner(int index)
{
    m_banner = index;
    m_bannerShown = true;
    emit bannerChanged();
    m_bannerTimer.start();
    m_settleTimer.start();
}

// The keys have stopped: the channel the banner names opens, unless it is playing already.
void ChannelZapper::settle()
{
    if (m_banner == m_watched) {
        // Stepped back to where it was: whatever was asked for before is not wanted any more.
        m_requests.take();
        // The outdated open() returns before it clears the flag, so it is cleared here.
        setOpening(false);
        return;
    }
    open(m_banner);
}

QCoro::Task<> ChannelZapper::open(int index)
{
    QPointer<ChannelZapper> self(this);
    const LatestRequest::Ticket ticket = m_requests.take();
    const qint64 id = channelId(index);
    QList<ChannelSource> sources;
    // Set in both cases: a channel with known sources also clears the flag left by a request it
    // replaces.
    setOpening(!m_sources.contains(id));
    if (m_sources.contains(id)) {
        sources = m_sources.value(id);
    } else {
        const ChannelSourcesAnswer answer = co_await m_service.getChannelSources(id);
        // The wait may outlive this object, so self is tested before any member is touched.
        if (!self || !m_requests.holds(ticket))
            co_return;
        setOpening(false);
        if (answer.errorText) {
            App::instance()->showAppToast(*answer.errorText);
            stayOnWatched();
            co_return;
        }
        sources = answer.sources;
        // Only successes are kept; after an error the next attempt asks the service again.
        m_sources.insert(id, sources);
    }
    const ChannelSource *source = playableSource(sources);
    if (!source) {
        App::instance()->showAppToast(QStringLiteral("No sources found."));
        stayOnWatched();
        co_return;
    }
    const auto premium = App::instance()->context().store.value(QStringLiteral("isPremium"));
    if (ContentGate::decide(premium, QStringLiteral("live"), source->type) != ContentGate::Opens::LivePlayer) {
        // As from the list: the premium offer, and the channel watched plays on.
        App::instance()->premiumDialog();
        stayOnWatched();
        co_return;
    }
    // The old index is saved before it is overwritten, and both are set before the signals, so
    // their receivers read the new state.
    m_previous = m_watched;
    m_watched = index;
    emit watchedChanged();
    emit openRequested(source->url, source->header);
    prefetchNeighbours();
}

void ChannelZapper::prefetchNeighbours()
{
    const int count = int(m_channels.size());
    if (count < 2)
        return;
    for (const int delta : {1, -1})
        prefetch(channelId(((m_watched + delta) % count + count) % count));
}

QCoro::Task<> ChannelZapper::prefetch(qint64 channelId)
{
    if (channelId <= 0 || m_sources.contains(channelId))
        co_return;
    QPointer<ChannelZapper> self(this);
    const ChannelSourcesAnswer answer = co_await m_service.getChannelSources(channelId);
    // No ticket is needed, as the answer is stored by id whatever is playing now; an error is
    // dropped and open() asks again.
    if (self && !answer.errorText)
        m_sources.insert(channelId, answer.sources);
}

// What the banner names goes back to the channel playing (which did not change).
void ChannelZapper::stayOnWatched()
{
    m_banner = m_watched;
    emit bannerChanged();
}

void ChannelZapper::setOpening(bool opening)
{
    assignNotified(m_opening, opening, this, &ChannelZapper::openingChanged);
}
