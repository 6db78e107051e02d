#pragma once

#include "player/MpvPlayer.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What both player screens' view-models do with their player: one MpvPlayer that trusts
// the program's CA file, the address the screen sets, one start that opens it, the buffering
// followed (a playback error ends it), and the player released with the screen, its late
// notifications unheard.
class PlayerSession : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // Set by the screen before start().
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
public:
    enum class Decoding { Software, Hardware };

    ~PlayerSession() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    MpvPlayer *player() const { return m_player; }
    bool buffering() const { return m_buffering; }

    // Opens the stream (playOrResume); once, after the screen has set what it opens.
    Q_INVOKABLE void start();

signals:
    void urlChanged();
    void bufferingChanged();

protected:
    PlayerSession(Decoding decoding, QObject *parent);

    bool started() const { return m_started; }
    // The screen's own first opening, called once by start() after the session listens.
    virtual void openFirst() = 0;

private:
    void setBuffering(bool buffering);

    MpvPlayer *m_player;
    QString m_url;
    bool m_started = false;
    bool m_buffering = false;
};
