#include "LiveSourcesModel.h"

#include "PlayableSource.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>
#include <QVariantMap>

LiveSourcesModel::LiveSourcesModel(QObject *parent) : QObject(parent), m_service(App::instance()->context().football) {}

void LiveSourcesModel::load() { fetchSources(); }

QCoro::Task<> LiveSourcesModel::fetchSources()
{
    QPointer<LiveSourcesModel> self(this);
    const QList<FootballSource> sources = co_await m_service.fetchFootballSources(m_matchId);
    if (!self)
        co_return;
    m_sources = sources;
    m_sourceRows.clear();
    for (const FootballSource &source : m_sources)
        m_sourceRows.append(QVariantMap{
            {QStringLiteral("name"), source.name.isEmpty() ? QStringLiteral("Source") : source.name},
            {QStringLiteral("detail"), source.quality + QStringLiteral(" - ") + source.sourceType},
            {QStringLiteral("premium"), source.premium},
            {QStringLiteral("playable"), playableForAccount(QStringLiteral("live"), source.sourceType, source.url)}});
    m_loading = false;
    emit changed();
}

bool LiveSourcesModel::choose(int index)
{
    // With three sources 0 to 2 pass; before the first answer no index does.
    if (index < 0 || index >= m_sources.size())
        return false;
    const FootballSource &source = m_sources.at(index);
    if (source.url.isEmpty())
        return false;
    App::instance()->checkAndGo(source.header, source.name, source.sourceType, QStringLiteral("live"), source.url);
    return true;
}
