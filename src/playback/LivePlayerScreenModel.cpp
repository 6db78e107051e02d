#include "LivePlayerScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>

namespace {
void logHeaderError(const QString &error) { qInfo().noquote() << QStringLiteral("Header parsing error: ") + error; }
} // namespace

LivePlayerScreenModel::LivePlayerScreenModel(QObject *parent) : QObject(parent), m_player(new MpvPlayer(this))
{
    // Live streams decode in software.
    m_player->setHardwareDecoding(false);
    m_player->setCaFile(App::instance()->context().playerCaFile.path());
}

LivePlayerScreenModel::~LivePlayerScreenModel()
{
    // Notifications first, then the player: a late one changes nothing.
    m_player->disconnect(this);
    m_player->release();
}

void LivePlayerScreenModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void LivePlayerScreenModel::setHeader(const QString &header)
{
    if (m_header == header)
        return;
    m_header = header;
    emit headerChanged();
}

void LivePlayerScreenModel::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(m_player, &MpvPlayer::bufferingChanged, this, [this](bool buffering) {
        m_buffering = buffering;
        emit bufferingChanged();
    });
    open(m_url, m_header);
}

void LivePlayerScreenModel::open(const QString &url, const QString &header)
{
    endOpening();
    QString error;
    const auto headers = parseStreamHeaders(header, &error);
    if (!headers) {
        logHeaderError(error);
        // Nothing plays rather than the stream before it.
        m_player->stop();
        return;
    }
    // Without a header text, errors during playback are the player's own business; with one,
    // even an empty object, a failed open is reported as the header's.
    if (!header.trimmed().isEmpty()) {
        m_openFailure = connect(m_player, &MpvPlayer::errorOccurred, this, [this](const QString &text) {
            endOpening();
            logHeaderError(text);
        });
        m_openSuccess = connect(m_player, &MpvPlayer::loaded, this, &LivePlayerScreenModel::endOpening);
    }
    m_player->open(url, *headers);
}

void LivePlayerScreenModel::endOpening()
{
    disconnect(m_openFailure);
    disconnect(m_openSuccess);
}
