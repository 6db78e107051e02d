#pragma once

#include "catalog/Channels.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Changing channel in the live player, within the list the stream was opened from (the
// channel screen's category): a step moves the banner at once and wraps at the ends; the
// channel stopped on opens once no step came for kSettleMs, with the first of its sources
// the player plays, through the content gate's decision, in the same player. Only the newest
// request opens anything. The channels beside the one watched have their sources asked for
// ahead. Without a list (a match, a highlight) nothing moves.
class ChannelZapper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // From the channel screen: {"channels": [{"id", "name", "logo", "premium"}], "index": the
    // channel opened, "screen": the channel screen}. Set once, before the first step.
    Q_PROPERTY(QVariantMap origin READ origin WRITE setOrigin NOTIFY originChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY originChanged)
    // The channel playing, and whether it is another than the one opened from the list.
    Q_PROPERTY(int watched READ watched NOTIFY watchedChanged)
    Q_PROPERTY(bool zapped READ zapped NOTIFY watchedChanged)
    // The banner: the channel it names (the one stepped to, or the one playing).
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY bannerChanged)
    Q_PROPERTY(QString name READ name NOTIFY bannerChanged)
    Q_PROPERTY(QString logo READ logo NOTIFY bannerChanged)
    Q_PROPERTY(QString place READ place NOTIFY bannerChanged) // "12 / 40"
    // The sources of the channel stopped on are being asked for.
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)
public:
    static constexpr int kBannerMs = 3000;
    static constexpr int kSettleMs = 600;

    explicit ChannelZapper(QObject *parent = nullptr);

    QVariantMap origin() const { return m_origin; }
    void setOrigin(const QVariantMap &origin);
    bool enabled() const { return !m_channels.isEmpty(); }
    int watched() const { return m_watched; }
    bool zapped() const { return m_watched != m_opened; }
    bool bannerShown() const { return m_bannerShown; }
    QString name() const;
    QString logo() const;
    QString place() const;
    bool opening() const { return m_opening; }

    // -1: the previous channel, 1: the next.
    Q_INVOKABLE void step(int delta);
    // Back to the channel watched before the current one.
    Q_INVOKABLE void returnToLast();

signals:
    void originChanged();
    void watchedChanged();
    void bannerChanged();
    void openingChanged();
    // The player is to open this stream in place of the current one.
    void openRequested(const QString &url, const QString &header);

private:
    void moveBanner(int index);
    void settle();
    QCoro::Task<> open(int index);
    QCoro::Task<> prefetch(qint64 channelId);
    void prefetchNeighbours();
    void stayOnWatched();
    void setOpening(bool opening);
    QVariantMap channel(int index) const;
    qint64 channelId(int index) const;

    Channels &m_service;
    QVariantMap m_origin;
    QVariantList m_channels;
    int m_opened = -1;
    int m_watched = -1;
    int m_previous = -1;
    int m_banner = -1;
    bool m_bannerShown = false;
    bool m_opening = false;
    QTimer m_bannerTimer;
    QTimer m_settleTimer;
    LatestRequest m_requests;
    // Sources answered with success, by channel id: a step back and forth asks once.
    QHash<qint64, QList<ChannelSource>> m_sources;
};
