#include "NetworkImages.h"

#include "platform/Folders.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {
constexpr qint64 kCacheBytes = 100 * 1024 * 1024;

// Keeps one download within its bounds for its whole life, whether QML still reads it or
// has let it go: aborted for real (its connection closed) when no byte came for the
// time-out, or when it announces or brings more than the byte cap. A child of the download.
class DownloadBounds : public QObject
{
public:
    DownloadBounds(QNetworkReply *download, const PictureLimits &limits)
        : QObject(download), m_download(download), m_maxBytes(limits.maxBytes)
    {
        m_silence.setSingleShot(true);
        m_silence.setInterval(limits.transferTimeout);
        const auto seconds = std::chrono::duration<double>(limits.transferTimeout).count();
        connect(&m_silence, &QTimer::timeout, this,
                [this, seconds] { stop(QStringLiteral("No data for %1 s").arg(seconds)); });
        connect(download, &QNetworkReply::metaDataChanged, this, [this] {
            m_silence.start();
            const QVariant length = m_download->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > m_maxBytes)
                stop(tooLarge());
        });
        // readyRead comes with every chunk (downloadProgress is held back to a few a second).
        // Nothing reads a picture before it is complete, so what is buffered is what came.
        connect(download, &QNetworkReply::readyRead, this, [this] {
            m_silence.start();
            if (m_download->bytesAvailable() > m_maxBytes)
                stop(tooLarge());
        });
        connect(download, &QNetworkReply::finished, &m_silence, &QTimer::stop);
        m_silence.start();
        // The network reads no further ahead than one byte past the cap, so no more than that
        // waits to be checked.
        download->setReadBufferSize(m_maxBytes + 1);
    }

    // Why the download was aborted here; empty when it was not.
    QString reason() const { return m_reason; }

private:
    QString tooLarge() const { return QStringLiteral("Picture larger than %1 bytes").arg(m_maxBytes); }
    void stop(const QString &reason)
    {
        if (m_download->isFinished())
            return;
        m_reason = reason;
        m_download->abort();
    }

    QNetworkReply *const m_download;
    const qint64 m_maxBytes;
    QTimer m_silence;
    QString m_reason;
};

// Empty when the picture may be decoded; else why not. The header is enough to tell the size.
QString decodeProblem(const QByteArray &picture, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return QStringLiteral("Picture of %1x%2 pixels is too large to show").arg(size.width()).arg(size.height());
    return {};
}

// Downloads that QML let go and that run on into the disk cache, per network.
using LetGoCount = std::shared_ptr<int>;

// A download QML no longer wants runs on into the disk cache, so the picture is not fetched a
// second time, unless the network already has its share of those running: then it is aborted.
// The download, a child of its network, is deleted once finished.
void runOnOrAbort(QNetworkReply *download, const LetGoCount &running, int maxLetGo)
{
    if (!download->isFinished() && *running >= maxLetGo)
        download->abort();
    if (download->isFinished()) {
        download->deleteLater();
        return;
    }
    ++*running;
    QObject::connect(download, &QNetworkReply::finished, download, [download, running] {
        --*running;
        if (download->error() == QNetworkReply::NoError)
            download->readAll(); // the disk cache keeps an answer once it has been read
        download->deleteLater();
    });
}

// A picture's download: complete or failed, never part of it. Read once it has finished;
// closed when QML drops the picture of an item that goes away, such as a tile scrolled past
// at key-repeat speed.
class PictureReply : public QNetworkReply
{
public:
    PictureReply(QNetworkReply *download, DownloadBounds *bounds, LetGoCount letGo, const PictureLimits &limits,
                 QObject *parent)
        : QNetworkReply(parent), m_download(download), m_bounds(bounds), m_letGo(std::move(letGo)),
          m_maxLetGo(limits.maxLetGo), m_maxPixels(limits.maxPixels)
    {
        setRequest(download->request());
        setUrl(download->url());
        setOperation(download->operation());
        open(QIODevice::ReadOnly);
        connect(download, &QNetworkReply::metaDataChanged, this, [this] {
            takeMetaData();
            emit metaDataChanged();
        });
        connect(download, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(download, &QNetworkReply::finished, this, &PictureReply::downloadFinished);
    }
    ~PictureReply() override { release(); }

    // Cancelled as a reply would be, but the download may run on.
    void abort() override { letGo(); }
    void close() override { letGo(); }
    qint64 bytesAvailable() const override { return QNetworkReply::bytesAvailable() + m_picture.size() - m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, m_picture.size() - m_read);
        if (count <= 0)
            return isFinished() ? -1 : 0;
        memcpy(data, m_picture.constData() + m_read, count);
        m_read += count;
        return count;
    }

private:
    void downloadFinished()
    {
        takeMetaData();
        if (m_download->error() != NoError) {
            const QString reason = m_bounds ? m_bounds->reason() : QString();
            finish(m_download->error(), reason.isEmpty() ? m_download->errorString() : reason);
            return;
        }
        m_picture = m_download->readAll();
        // Refused before QML decodes it: a huge picture costs memory and seconds of the one
        // thread that decodes every picture, even when it is shown small.
        if (const QString problem = decodeProblem(m_picture, m_maxPixels); !problem.isEmpty()) {
            m_picture.clear();
            finish(UnknownContentError, problem);
            return;
        }
        emit readyRead();
        finish(NoError, {});
    }
    void takeMetaData()
    {
        for (const auto &[name, value] : m_download->rawHeaderPairs())
            setRawHeader(name, value);
        for (auto attribute :
             {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
              QNetworkRequest::RedirectionTargetAttribute, QNetworkRequest::SourceIsFromCacheAttribute})
            setAttribute(attribute, m_download->attribute(attribute));
    }
    void finish(NetworkError error, const QString &text)
    {
        setError(error, text);
        setFinished(true);
        if (error != NoError)
            emit errorOccurred(error);
        emit finished();
    }
    void letGo()
    {
        QNetworkReply::close();
        if (isFinished())
            return;
        release();
        finish(OperationCanceledError, QStringLiteral("Operation canceled"));
    }
    void release()
    {
        QNetworkReply *download = m_download;
        m_download = nullptr;
        if (!download)
            return;
        disconnect(download, nullptr, this, nullptr);
        runOnOrAbort(download, m_letGo, m_maxLetGo);
    }

    // The manager deletes its replies when it goes, this one's download maybe first.
    QPointer<QNetworkReply> m_download;
    QPointer<DownloadBounds> m_bounds;
    const LetGoCount m_letGo;
    const int m_maxLetGo;
    const qint64 m_maxPixels;
    QByteArray m_picture;
    qint64 m_read = 0;
};

class PictureNetwork : public QNetworkAccessManager
{
public:
    PictureNetwork(QList<QSslCertificate> cas, const PictureLimits &limits, QObject *parent)
        : QNetworkAccessManager(parent), m_cas(std::move(cas)), m_limits(limits)
    {}

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        QNetworkRequest trusting(request);
        if (!m_cas.isEmpty() && request.url().scheme() == QLatin1String("https")) {
            QSslConfiguration tls = trusting.sslConfiguration();
            tls.addCaCertificates(m_cas);
            trusting.setSslConfiguration(tls);
        }
        QNetworkReply *download = QNetworkAccessManager::createRequest(operation, trusting, data);
        auto *bounds = new DownloadBounds(download, m_limits);
        return new PictureReply(download, bounds, m_letGo, m_limits, this);
    }

private:
    const QList<QSslCertificate> m_cas;
    const PictureLimits m_limits;
    const LetGoCount m_letGo = std::make_shared<int>(0);
};

// The picture decoded within the box QML asks for (its sourceSize; one side alone keeps the
// shape): a drawing (SVG) drawn at that size, a bitmap only ever made smaller. Empty and
// `error` set when it cannot be decoded.
QImage decode(const QByteArray &picture, const QSize &box, QString *error)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isEmpty() && (box.width() > 0 || box.height() > 0)) {
        const qreal across = box.width() > 0 ? qreal(box.width()) / size.width() : 0;
        const qreal down = box.height() > 0 ? qreal(box.height()) / size.height() : 0;
        const qreal scale = across > 0 && down > 0 ? qMin(across, down) : qMax(across, down);
        if (scale < 1 || reader.format().startsWith("svg"))
            reader.setScaledSize(QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale))));
    }
    QImage image = reader.read();
    if (image.isNull())
        *error = QStringLiteral("Cannot decode the picture: %1").arg(reader.errorString());
    return image;
}

// What QML gets for one picture: its download, then the picture decoded, or why not. Lives
// on QML's loading thread, which deletes it once it has finished, given up or not.
class PictureResponse : public QQuickImageResponse
{
public:
    PictureResponse(QNetworkReply *download, QSize box, NetworkImages *images) : m_download(download), m_box(box)
    {
        // To the provider's thread, where the items that show progress live.
        const QUrl address = download->url();
        connect(download, &QNetworkReply::downloadProgress, images, [images, address](qint64 received, qint64 total) {
            emit images->downloadProgress(address, received, total);
        });
        connect(download, &QNetworkReply::finished, this, &PictureResponse::downloadFinished);
    }
    ~PictureResponse() override { delete m_download.data(); }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_picture);
    }
    QString errorString() const override { return m_error; }
    // QML no longer wants the picture: the download may run on into the disk cache.
    void cancel() override
    {
        if (m_answered || !m_download)
            return;
        m_answered = true;
        disconnect(m_download, nullptr, this, nullptr);
        m_download->close();
        // Qt calls this holding its loader's lock; the answer it waits for comes after.
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

private:
    void downloadFinished()
    {
        if (m_answered)
            return;
        m_answered = true;
        if (m_download->error() != QNetworkReply::NoError)
            m_error = m_download->errorString();
        else
            m_picture = decode(m_download->readAll(), m_box, &m_error);
        emit finished();
    }

    // The network (its parent) is deleted with its thread, maybe before this.
    QPointer<QNetworkReply> m_download;
    const QSize m_box;
    bool m_answered = false;
    QImage m_picture;
    QString m_error;
};
} // namespace

NetworkImages::NetworkImages(QString cacheDir, QList<QSslCertificate> extraCaCertificates, PictureLimits limits)
    : QQuickAsyncImageProvider(), m_cacheDir(std::move(cacheDir)),
      m_extraCaCertificates(std::move(extraCaCertificates)), m_limits(limits)
{}

// Called on QML's loading thread.
QQuickImageResponse *NetworkImages::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const QUrl address(QUrl::fromPercentEncoding(id.toUtf8()));
    return new PictureResponse(networkOfThisThread()->get(QNetworkRequest(address)), requestedSize, this);
}

// Reads only what the constructor set: safe on any thread.
QNetworkAccessManager *NetworkImages::create(QObject *parent) const
{
    auto *network = new PictureNetwork(m_extraCaCertificates, m_limits, parent);
    auto *cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(m_cacheDir);
    cache->setMaximumCacheSize(kCacheBytes);
    network->setCache(cache);
    return network;
}

QNetworkAccessManager *NetworkImages::networkOfThisThread()
{
    QThread *thread = QThread::currentThread();
    const QMutexLocker lock(&m_networksLock);
    QPointer<QNetworkAccessManager> &network = m_networks[thread];
    if (!network) {
        network = create(nullptr);
        // Deleted in its own thread as that ends (Qt's way of freeing a thread's objects).
        connect(thread, &QThread::finished, network, &QObject::deleteLater);
    }
    return network;
}

QString NetworkImages::defaultCacheDir() { return userCacheDir() + QStringLiteral("/images"); }
