#pragma once

#include "PlayerSession.h"
#include "player/MpvPlayer.h"
#include "text/StreamHeaderText.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The live player: one stream, opened with the source's request headers, decoded in
// software, never sought, nothing stored. A header text that cannot be used opens nothing
// at all.
class LivePlayerScreenModel : public PlayerSession
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the screen before start(), with the address.
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY headerChanged)
public:
    explicit LivePlayerScreenModel(QObject *parent = nullptr);

    QString header() const { return m_header; }
    void setHeader(const QString &header);

    // Another stream in the same player, by the same rules (a channel changed).
    Q_INVOKABLE void open(const QString &url, const QString &header);

signals:
    void headerChanged();

private:
    void openFirst() override;
    void endOpening();

    QString m_header;
    // While a stream with headers opens, its failure is reported like a header error.
    QMetaObject::Connection m_openFailure;
    QMetaObject::Connection m_openSuccess;
};
