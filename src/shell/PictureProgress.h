#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QUrl>

// How far the download of a picture from the network has come (pictures that Theme.picture()
// sends through NetworkImages): received ÷ expected bytes, 0 while nothing came or the size
// is not announced. QML's own progress covers only its own network loading.
class PictureProgress : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The picture's address; "" while none is downloading.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal fraction READ fraction NOTIFY fractionChanged)
public:
    explicit PictureProgress(QObject *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal fraction() const { return m_fraction; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void fractionChanged();

private:
    void setFraction(qreal fraction);

    QUrl m_source;
    qreal m_fraction = 0;
};
