/*
 * Asks the service for channel categories, channels and stream sources, and turns each reply into
 * records. Each method suspends on the API call, then tests first whether a reply came, then
 * whether it reports success, and only then reads its data. The instance and the ApiClient it
 * refers to must outlive a suspended call.
 */
#include "Channels.h"

#include "service/ApiClient.h"

#include <QDebug>
#include <QJsonArray>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }
} // namespace

Channels::Channels(ApiClient &api) : m_api(api) {}

QCoro::Task<ChannelAnswer<NamedEntry>> Channels::getChannelCategories()
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/channel/category/get"));
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching channel categories: ") + reply.errorText);
        // An empty initialiser leaves the outcome at its default, Failed, so callers can tell this
        // from Refused and from a Listed answer without items.
        co_return {};
    }
    if (!reply.isSuccess())
        co_return {ChannelAnswer<NamedEntry>::Outcome::Refused, {}};
    co_return {ChannelAnswer<NamedEntry>::Outcome::Listed, namedEntriesFrom(reply.data())};
}

// The id is taken by value because a coroutine may resume after the caller's own string is gone.
QCoro::Task<ChannelAnswer<ChannelRecord>> Channels::getChannels(QString categoryId)
{
    QString path = QStringLiteral("sub/channel/get");
    if (!categoryId.isEmpty()) {
        const std::optional<QString> segment = pathSegment(categoryId);
        if (!segment) {
            log(QStringLiteral("Error fetching channels: no category ") + categoryId);
            co_return {};
        }
        path += QLatin1Char('/') + *segment;
    }
    const ApiReply reply = co_await m_api.get(path);
    if (!reply.answered()) {
        log(QStringLiteral("Error fetching channels: ") + reply.errorText);
        co_return {};
    }
    if (!reply.isSuccess())
        co_return {ChannelAnswer<ChannelRecord>::Outcome::Refused, {}};
    co_return {ChannelAnswer<ChannelRecord>::Outcome::Listed, channelRecordsFrom(reply.data())};
}

QCoro::Task<ChannelSourcesAnswer> Channels::getChannelSources(qint64 channelId)
{
    const QString failed = QStringLiteral("Failed to load sources: ");
    const auto path = recordPath(QStringLiteral("sub/channel/source/get/"), channelId);
    // An id that yields no path is reported in the same form as a failed request, so the dialog
    // has a text to show.
    if (!path)
        co_return {{}, failed + QStringLiteral("no such channel")};
    const ApiReply reply = co_await m_api.post(*path, std::nullopt);
    if (!reply.answered()) {
        log(QStringLiteral("Channel Source API error: ") + reply.errorText);
        co_return {{}, failed + reply.errorText};
    }
    // A refusal passes on the reply's body as received, not a message picked out of it.
    if (!reply.isSuccess())
        co_return {{}, failed + QString::fromUtf8(reply.rawBody)};
    // Only the count is traced: a source's header may carry a stream's credentials.
    const QList<ChannelSource> sources = channelSourcesFrom(reply.data());
    log(QStringLiteral("Channel sources: %1").arg(sources.size()));
    // With no error text an empty list still counts as an answer: the channel has no sources.
    co_return {sources, std::nullopt};
}
