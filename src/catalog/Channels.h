#pragma once

#include "ChannelRecords.h"
#include "RecordFields.h"

#include <QCoroTask>

class ApiClient;

// What a channel list request came to. The channel screen treats a refusal (another
// "status") differently from a failed request, so the two are kept apart.
template<class T>
struct ChannelAnswer {
    enum class Outcome { Listed, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QList<T> items;
};

// The sources dialog's answer: the sources, or the text to show instead of them.
struct ChannelSourcesAnswer {
    QList<ChannelSource> sources;
    std::optional<QString> errorText;
};

// Live TV: the channel categories, the channels of one category (or of all) and the
// sources of one channel. Calls without time-outs; failures are logged here.
class Channels
{
public:
    explicit Channels(ApiClient &api);

    QCoro::Task<ChannelAnswer<NamedEntry>> getChannelCategories();
    // "" for every channel; any other id goes into the path as one segment (pathSegment);
    // one that cannot ("..") fails without a request.
    QCoro::Task<ChannelAnswer<ChannelRecord>> getChannels(QString categoryId);
    QCoro::Task<ChannelSourcesAnswer> getChannelSources(qint64 channelId);

private:
    ApiClient &m_api;
};
