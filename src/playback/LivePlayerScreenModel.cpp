#include "LivePlayerScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>

namespace {
void logHeaderError(const QString &error) { qInfo().noquote() << QStringLiteral("Header parsing error: ") + error; }
} // namespace

LivePlayerScreenModel::LivePlayerScreenModel(QObject *parent) : PlayerSession(Decoding::Software, parent) {}

void LivePlayerScreenModel::setHeader(const QString &header)
{
    assignNotified(m_header, header, this, &LivePlayerScreenModel::headerChanged);
}

void LivePlayerScreenModel::openFirst() { open(url(), m_header); }

void LivePlayerScreenModel::open(const QString &url, const QString &header)
{
    endOpening();
    QString error;
    const auto headers = parseStreamHeaders(header, &error);
    if (!headers) {
        logHeaderError(error);
        // Nothing plays rather than the stream before it.
        player()->stop();
        return;
    }
    // Without a header text, errors during playback are the player's own business; with one,
    // even an empty object, a failed open is reported as the header's.
    if (!header.trimmed().isEmpty()) {
        m_openFailure = connect(player(), &MpvPlayer::errorOccurred, this, [this](const QString &text) {
            endOpening();
            logHeaderError(text);
        });
        m_openSuccess = connect(player(), &MpvPlayer::loaded, this, &LivePlayerScreenModel::endOpening);
    }
    player()->open(url, *headers);
}

void LivePlayerScreenModel::endOpening()
{
    disconnect(m_openFailure);
    disconnect(m_openSuccess);
}
