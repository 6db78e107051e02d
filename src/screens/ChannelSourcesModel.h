#pragma once

#include "catalog/Channels.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The sources dialog of one channel: loading, then the sources or the text to show
// instead. Owned by its dialog; an answer that comes after the dialog is gone is dropped.
class ChannelSourcesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 channelId MEMBER m_channelId NOTIFY channelChanged)
    Q_PROPERTY(QString channelName MEMBER m_channelName NOTIFY channelChanged)
    // The list the channel is in and its place there, handed to the live player to change
    // channel in (see ChannelZapper::origin).
    Q_PROPERTY(QVariantMap channelList MEMBER m_channelList NOTIFY channelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // "" unless the request failed or was refused.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Each as {"name", "type", "premium": bool, "playable": bool (playableForAccount)}.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
public:
    explicit ChannelSourcesModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    QVariantList sources() const { return m_sourceRows; }

    // Asks for the channel's sources (once the dialog shows).
    Q_INVOKABLE void load();
    // Hands a source to the content gate as live content with the channel's name.
    Q_INVOKABLE void choose(int index);

signals:
    void channelChanged();
    void changed();

private:
    QCoro::Task<> fetchSources();

    Channels &m_service;
    qint64 m_channelId = 0;
    QString m_channelName;
    QVariantMap m_channelList;
    bool m_loading = true;
    QString m_errorText;
    QList<ChannelSource> m_sources;
    QVariantList m_sourceRows;
};
