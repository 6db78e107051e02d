#pragma once

#include "catalog/Football.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The sources dialog of one match. Owned by its dialog; an answer that comes after the
// dialog is gone is dropped. Sources that cannot be loaded read as none.
class LiveSourcesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 matchId MEMBER m_matchId NOTIFY matchChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Each as {"name" ("Source" when it has none), "detail" ("quality - source_type"), "premium": bool,
    // "playable": bool (playableForAccount)}.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
public:
    explicit LiveSourcesModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QVariantList sources() const { return m_sourceRows; }

    Q_INVOKABLE void load();
    // Hands a source to the content gate as live content named after the source. False,
    // and nothing opens, when the source has no address.
    Q_INVOKABLE bool choose(int index);

signals:
    void matchChanged();
    void changed();

private:
    QCoro::Task<> fetchSources();

    Football &m_service;
    qint64 m_matchId = 0;
    bool m_loading = true;
    QList<FootballSource> m_sources;
    QVariantList m_sourceRows;
};
