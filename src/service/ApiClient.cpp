#include "ApiClient.h"

#include "store/SecureStore.h"

#include <QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace {
struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
} // namespace

Timeouts TimeoutTable::forKind(CallKind kind) const
{
    switch (kind) {
    case CallKind::Session:
        return session;
    case CallKind::Profile:
        return profile;
    case CallKind::Unbounded:
        break;
    }
    return {};
}

ApiClient::ApiClient(ServiceConfig config, SecureStore &store, TimeoutTable timeouts, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_store(store), m_timeouts(timeouts)
{
}

QUrl ApiClient::urlFor(const QString &path) const
{
    // Paths are appended as they stand (ids and queries included), so no QUrl::resolved().
    return QUrl(m_config.baseUrl.toString() + path);
}

QNetworkRequest ApiClient::buildRequest(const QUrl &url, Authorization authorization) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (authorization == Authorization::Bearer) {
        // Read at the last moment: a login or logout elsewhere may just have changed it.
        // Without a token the header still goes out, carrying no valid token.
        const QString token = m_store.value(QStringLiteral("api_token")).value_or(QString());
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    if (!m_config.extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_config.extraCaCertificates);
        request.setSslConfiguration(tls);
    }
    return request;
}

QCoro::Task<ApiReply> ApiClient::get(QString path, CallKind kind)
{
    return send(QByteArrayLiteral("GET"), std::move(path), std::nullopt, kind, Authorization::Bearer);
}

QCoro::Task<ApiReply> ApiClient::post(QString path, std::optional<OrderedJsonObject> body,
                                      CallKind kind, Authorization authorization)
{
    return send(QByteArrayLiteral("POST"), std::move(path),
                body ? toJsonBytes(*body) : QByteArray(), kind, authorization);
}

QCoro::Task<ApiReply> ApiClient::send(QByteArray verb, QString path, std::optional<QByteArray> body,
                                      CallKind kind, Authorization authorization)
{
    ApiReply result;
    result.url = urlFor(path);
    const QNetworkRequest request = buildRequest(result.url, authorization);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        body ? m_network.post(request, *body) : m_network.sendCustomRequest(request, verb));

    // The connect time-out covers everything up to the request having been sent (DNS, TCP,
    // TLS); from then on the receive time-out bounds each wait for more of the answer.
    const Timeouts limits = m_timeouts.forKind(kind);
    bool timedOut = false;
    QTimer clock;
    clock.setSingleShot(true);
    QObject::connect(&clock, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    auto restartReceive = [&clock, limits] {
        if (limits.receive.count() > 0)
            clock.start(limits.receive);
        else
            clock.stop();
    };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &clock, restartReceive);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &clock, restartReceive);
    if (limits.connect.count() > 0)
        clock.start(limits.connect);

    if (!reply->isFinished())
        co_await qCoro(reply.get(), &QNetworkReply::finished);
    clock.stop();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        result.outcome = ApiReply::Outcome::Timeout;
        result.errorText = QStringLiteral("Connection timed out");
        co_return result;
    }
    if (result.httpStatus == 0) {
        result.outcome = ApiReply::Outcome::NetworkError;
        result.errorText = reply->errorString();
        co_return result;
    }
    if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.outcome = ApiReply::Outcome::HttpStatus;
        result.errorText = QStringLiteral("HTTP status %1").arg(result.httpStatus);
        co_return result;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A 2xx whose body was cut off is a failed request, not an answer.
        result.outcome = ApiReply::Outcome::NetworkError;
        result.errorText = reply->errorString();
        co_return result;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.outcome = ApiReply::Outcome::NotJson;
        result.errorText = QStringLiteral("FormatException: ") + parseError.errorString();
        co_return result;
    }
    result.outcome = ApiReply::Outcome::Answered;
    result.body = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    co_return result;
}
