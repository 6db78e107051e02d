#include "ChannelScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>
#include <QVariantMap>

ChannelScreenModel::ChannelScreenModel(QObject *parent)
    : QObject(parent), m_service(App::instance()->context().channels)
{}

void ChannelScreenModel::start()
{
    fetchCategoryAll();
    fetchChannels(QString());
}

void ChannelScreenModel::setGridLoading(bool loading)
{
    if (m_gridLoading == loading)
        return;
    m_gridLoading = loading;
    emit loadingChanged();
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
    m_categories
        = {QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("All Channel")}}};
    for (const NamedEntry &entry : answer.items)
        m_categories.append(QVariantMap{{QStringLiteral("id"), entry.id}, {QStringLiteral("name"), entry.name}});
    emit categoriesChanged();
    m_categoryLoading = false;
    m_gridLoading = false;
    emit loadingChanged();
}

QCoro::Task<> ChannelScreenModel::fetchChannels(QString categoryId)
{
    QPointer<ChannelScreenModel> self(this);
    const LatestRequest::Ticket ticket = m_channelRequests.take();
    setGridLoading(true);
    const auto answer = co_await m_service.getChannels(categoryId);
    if (!self || !m_channelRequests.holds(ticket))
        co_return;
    using Outcome = ChannelAnswer<ChannelRecord>::Outcome;
    if (answer.outcome == Outcome::Refused)
        co_return; // the placeholders stay until another category is chosen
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

void ChannelScreenModel::chooseCategory(int index)
{
    if (index < 0 || index >= m_categories.size())
        return;
    setGridLoading(true);
    updateFocusedIndex(index);
    fetchChannels(m_categories.at(index).toMap().value(QStringLiteral("id")).toString());
}

void ChannelScreenModel::updateFocusedIndex(int index)
{
    if (m_highlightedCategory == index)
        return;
    m_highlightedCategory = index;
    emit highlightedCategoryChanged();
}

void ChannelScreenModel::updateGridFocusedIndex(int index)
{
    if (m_focusedTile == index)
        return;
    m_focusedTile = index;
    emit focusedTileChanged();
}
