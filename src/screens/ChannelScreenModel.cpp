/*
 * Runs one coroutine for the category column and one for the channel grid, and turns their answers
 * into variant maps for QML. Each checks a QPointer after its co_await, since the model may be
 * destroyed while the request is out. Both write the grid's loading flag, so whichever ends last
 * decides what it shows.
 */
#include "ChannelScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>
#include <QVariantMap>

ChannelScreenModel::ChannelScreenModel(QObject *parent)
    : CategoryBrowserModel(0, parent), m_service(App::instance()->context().channels)
{}

void ChannelScreenModel::setGridLoading(bool loading)
{
    assignNotified(m_gridLoading, loading, this, &ChannelScreenModel::loadingChanged);
}

QCoro::Task<> ChannelScreenModel::fetchCategoryAll()
{
    QPointer<ChannelScreenModel> self(this);
    setGridLoading(true);
    const auto answer = co_await m_service.getChannelCategories();
    if (!self)
        co_return;
    using Outcome = ChannelAnswer<NamedEntry>::Outcome;
    if (answer.outcome == Outcome::Refused)
        co_return;
    if (answer.outcome == Outcome::Failed) {
        // The column keeps its placeholders; only the grid's flag is given up.
        setGridLoading(false);
        co_return;
    }
    setCategories(QStringLiteral("All Channel"), answer.items);
    m_categoryLoading = false;
    // Set directly instead of through setGridLoading, so that both flags have changed before the
    // single loadingChanged goes out.
    m_gridLoading = false;
    emit loadingChanged();
}

// The id is taken by value: the coroutine keeps its own copy, while a reference could dangle once
// the caller returns at the co_await.
QCoro::Task<> ChannelScreenModel::fetchChannels(QString categoryId)
{
    QPointer<ChannelScreenModel> self(this);
    const LatestRequest::Ticket ticket = m_gridRequests.take();
    setGridLoading(true);
    const auto answer = co_await m_service.getChannels(categoryId);
    // self is tested first because the ticket check reads a member. An answer overtaken by a later
    // choice leaves both the channels and the loading flag to the newer request.
    if (!self || !m_gridRequests.holds(ticket))
        co_return;
    using Outcome = ChannelAnswer<ChannelRecord>::Outcome;
    if (answer.outcome == Outcome::Refused)
        co_return; // the placeholders stay until another category is chosen
    // After a failure the earlier channels stay in the grid and only the loading flag is cleared
    // below.
    if (answer.outcome == Outcome::Listed) {
        m_channels.clear();
        for (const ChannelRecord &channel : answer.items)
            m_channels.append(QVariantMap{{QStringLiteral("id"), channel.id.value_or(-1)},
                                          {QStringLiteral("name"), channel.channelName},
                                          {QStringLiteral("logo"), webAddress(channel.channelLogo)},
                                          {QStringLiteral("premium"), channel.premium}});
        emit channelsChanged();
    }
    setGridLoading(false);
}
