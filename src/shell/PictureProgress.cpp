/*
 * Turns the byte counts that NetworkImages emits for its downloads into a fraction from 0 to 1 for
 * the one address set as source, starting again from 0 when that address changes.
 */
#include "PictureProgress.h"

#include "NetworkImages.h"

PictureProgress::PictureProgress(QObject *parent) : QObject(parent) {}

void PictureProgress::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    setFraction(0);
    emit sourceChanged();
}

void PictureProgress::componentComplete()
{
    QQmlEngine *engine = qmlEngine(this);
    auto *images = engine ? qobject_cast<NetworkImages *>(engine->imageProvider(QStringLiteral("net"))) : nullptr;
    if (!images)
        return;
    connect(images, &NetworkImages::downloadProgress, this, [this](const QUrl &address, qint64 received, qint64 total) {
        if (address == m_source && total > 0)
            setFraction(qBound(0.0, qreal(received) / qreal(total), 1.0));
    });
}

void PictureProgress::setFraction(qreal fraction)
{
    // qFuzzyCompare is of no use when a side is 0, so both are shifted by 1.
    if (qFuzzyCompare(fraction + 1, m_fraction + 1))
        return;
    m_fraction = fraction;
    emit fractionChanged();
}
