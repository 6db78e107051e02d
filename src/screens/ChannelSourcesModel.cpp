/*
 * Loads one channel's sources and passes the chosen one on to App. The answer is kept twice: as
 * full records for choose(), and as rows for QML that leave out the url and header. Everything is
 * filled in before the one changed() signal, so the dialog sees loading end together with its
 * result.
 */
#include "ChannelSourcesModel.h"

#include "PlayableSource.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>
#include <QVariantMap>

ChannelSourcesModel::ChannelSourcesModel(QObject *parent)
    : QObject(parent), m_service(App::instance()->context().channels)
{}

void ChannelSourcesModel::load() { fetchSources(); }

QCoro::Task<> ChannelSourcesModel::fetchSources()
{
    QPointer<ChannelSourcesModel> self(this);
    const ChannelSourcesAnswer answer = co_await m_service.getChannelSources(m_channelId);
    if (!self)
        co_return;
    m_sources = answer.sources;
    // Rows follow the order of m_sources, because choose() uses a row's index to look up the full
    // record.
    m_sourceRows.clear();
    for (const ChannelSource &source : m_sources)
        m_sourceRows.append(QVariantMap{
            {QStringLiteral("name"), source.name},
            {QStringLiteral("type"), source.type},
            {QStringLiteral("premium"), source.premium},
            {QStringLiteral("playable"), playableForAccount(QStringLiteral("live"), source.type, source.url)}});
    m_errorText = answer.errorText.value_or(QString());
    m_loading = false;
    emit changed();
}

void ChannelSourcesModel::choose(int index)
{
    // Also covers a choice made before the answer arrives, when the list is still empty.
    if (index < 0 || index >= m_sources.size())
        return;
    const ChannelSource &source = m_sources.at(index);
    App::instance()->checkAndGo(source.header, m_channelName, source.type, QStringLiteral("live"), source.url,
                                m_channelList);
}
