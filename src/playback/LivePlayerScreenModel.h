#pragma once

#include "player/MpvPlayer.h"
#include "text/StreamHeaderText.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The live player: one stream, opened with the source's request headers, never sought,
// nothing stored. A header text that cannot be used opens nothing at all.
class LivePlayerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Set by the screen before start().
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY headerChanged)
    Q_PROPERTY(MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
public:
    explicit LivePlayerScreenModel(QObject *parent = nullptr);
    ~LivePlayerScreenModel() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QString header() const { return m_header; }
    void setHeader(const QString &header);
    MpvPlayer *player() const { return m_player; }
    bool buffering() const { return m_buffering; }

    // Opens the stream (playOrResume); once, after url and header are set.
    Q_INVOKABLE void start();
    // Another stream in the same player, by the same rules (a channel changed).
    Q_INVOKABLE void open(const QString &url, const QString &header);

signals:
    void urlChanged();
    void headerChanged();
    void bufferingChanged();

private:
    void endOpening();

    MpvPlayer *m_player;
    QString m_url;
    QString m_header;
    bool m_started = false;
    bool m_buffering = false;
    // While a stream with headers opens, its failure is reported like a header error.
    QMetaObject::Connection m_openFailure;
    QMetaObject::Connection m_openSuccess;
};
