#pragma once

#include "input/InputMap.h"
#include "player/MpvPlayer.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The keys of a player's standard controls, for the screen this item sits in. While that
// screen shows and no dialog is open, the keys of Input::playerActionForKey() drive the
// player before the window's focus traversal sees them, so Space pauses even on a focused
// button; arrows, Enter and Back are left to the focus. Choosing a track or muting shows a
// short label, and every seek of the player (by key or by any control) the position it went
// to; `active` stays true for a while after any key, for controls that fade out.
class PlayerKeys : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // J/L and the media Previous/Next keys jump 10 s while set; live streams are not sought,
    // nor is a video while the focus is on a control of the screen's own.
    Q_PROPERTY(bool seekable READ seekable WRITE setSeekable NOTIFY seekableChanged)
    // A live stream with a channel list behind it: its channel keys ask to move in it.
    Q_PROPERTY(bool channels READ channels WRITE setChannels NOTIFY channelsChanged)
    // For controls that fade out and hold the focus: while they are hidden (not active), an
    // arrow or Enter only brings them back, so that no key acts on a control not seen.
    Q_PROPERTY(bool revealFirst READ revealFirst WRITE setRevealFirst NOTIFY revealFirstChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    // "position / duration", always; seekText is the same for a while after each seek, else
    // empty.
    Q_PROPERTY(QString timesText READ timesText NOTIFY timesTextChanged)
    Q_PROPERTY(QString seekText READ seekText NOTIFY seekTextChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
public:
    static constexpr int kLabelMs = 2000;
    static constexpr int kActiveMs = 5000;
    static constexpr int kSeekTextMs = 2000;
    static constexpr double kJumpSeconds = 10;

    explicit PlayerKeys(QQuickItem *parent = nullptr);
    ~PlayerKeys() override;

    MpvPlayer *player() const { return m_player; }
    void setPlayer(MpvPlayer *player);
    bool seekable() const { return m_seekable; }
    void setSeekable(bool seekable);
    bool channels() const { return m_channels; }
    void setChannels(bool channels);
    bool revealFirst() const { return m_revealFirst; }
    void setRevealFirst(bool revealFirst);
    QString label() const { return m_label; }
    QString timesText() const;
    QString seekText() const;
    bool active() const { return m_active; }

    // Pointer movement counts as activity too.
    Q_INVOKABLE void poke();
    // From the beginning again, after the end or at any time.
    Q_INVOKABLE void replay();

signals:
    void playerChanged();
    void seekableChanged();
    void channelsChanged();
    // step: -1 for the previous channel, 1 for the next.
    void channelStepRequested(int step);
    void lastChannelRequested();
    void revealFirstChanged();
    void labelChanged();
    void timesTextChanged();
    void seekTextChanged();
    void activeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    bool listening() const;
    // True when the action was ours to take (the key is then consumed).
    bool perform(Input::PlayerAction action, bool autoRepeat);
    void showLabel(const QString &text);
    void showSeekText();

    QPointer<MpvPlayer> m_player;
    // A QWindow pointer: the filter still sees events while the window's QQuickWindow part
    // is already destroyed.
    QPointer<QWindow> m_window;
    bool m_seekable = false;
    bool m_channels = false;
    bool m_revealFirst = false;
    QString m_label;
    bool m_active = false;
    QTimer m_labelTimer;
    QTimer m_activeTimer;
    QTimer m_seekTextTimer;
    QList<QMetaObject::Connection> m_playerWatch;
};
