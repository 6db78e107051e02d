#include "PlayerSession.h"

#include "shell/App.h"
#include "shell/AppContext.h"
#include "base/AssignNotified.h"

PlayerSession::PlayerSession(Decoding decoding, QObject *parent) : QObject(parent), m_player(new MpvPlayer(this))
{
    m_player->setHardwareDecoding(decoding == Decoding::Hardware);
    m_player->setCaFile(App::instance()->context().playerCaFile.path());
}

PlayerSession::~PlayerSession()
{
    // Notifications first, then the player: releasing it notifies, and a late one changes
    // nothing.
    m_player->disconnect(this);
    m_player->release();
}

void PlayerSession::setUrl(const QString &url) { assignNotified(m_url, url, this, &PlayerSession::urlChanged); }

void PlayerSession::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(m_player, &MpvPlayer::bufferingChanged, this, &PlayerSession::setBuffering);
    // A stream that failed waits for nothing more.
    connect(m_player, &MpvPlayer::errorOccurred, this, [this] { setBuffering(false); });
    openFirst();
}

void PlayerSession::setBuffering(bool buffering)
{
    assignNotified(m_buffering, buffering, this, &PlayerSession::bufferingChanged);
}
