#include "ApiClient.h"
#include "CallWait.h"

#include "store/SecureStore.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTimer>
#include <QtConcurrentRun>

#include <memory>

using Decoding = QFutureWatcher<ApiReply>;

Timeouts TimeoutTable::forKind(CallKind kind) const
{
    switch (kind) {
    case CallKind::Session: return session;
    case CallKind::Profile: return profile;
    case CallKind::Unbounded: break;
    }
    return {};
}

ApiClient::ApiClient(ServiceConfig config, SecureStore &store, TimeoutTable timeouts, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_store(store), m_timeouts(timeouts)
{}

ApiClient::~ApiClient() { endPendingCalls(); }

void ApiClient::endPendingCalls()
{
    m_ended = true;
    // Each waiting call is resumed here and now; it sees the client ended and finishes as a
    // failure, deleting its reply, so no call outlives the network manager its reply needs.
    // Taken as guards first: a call that finishes may end others it was waiting with.
    QList<QPointer<CallWait>> waits;
    for (CallWait *wait : findChildren<CallWait *>(Qt::FindDirectChildrenOnly))
        waits.append(wait);
    for (const QPointer<CallWait> &wait : waits)
        if (wait)
            wait->finish();
}

QUrl ApiClient::urlFor(const QString &path) const
{
    // Paths are appended as they stand (ids and queries included), so no QUrl::resolved().
    return QUrl(m_config.baseUrl.toString() + path);
}

QNetworkRequest ApiClient::buildRequest(const QUrl &url, Authorization authorization) const
{
    QNetworkRequest request(url);
    // The service is the only peer: a redirect would take the bearer header and the body
    // elsewhere, so a 3xx ends the call as a status outside 2xx.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The bearer header alone says who is asking: a cookie the service sets is neither kept
    // nor sent back, so a logged-out client cannot stay signed in through it.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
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

QCoro::Task<ApiReply> ApiClient::post(QString path, std::optional<OrderedJsonObject> body, CallKind kind,
                                      Authorization authorization)
{
    return send(QByteArrayLiteral("POST"), std::move(path), body ? toJsonBytes(*body) : QByteArray(), kind,
                authorization);
}

QCoro::Task<ApiReply> ApiClient::send(QByteArray verb, QString path, std::optional<QByteArray> body, CallKind kind,
                                      Authorization authorization)
{
    ApiReply result;
    result.url = urlFor(path);
    if (m_ended) {
        result.errorText = QStringLiteral("Client closed");
        co_return result;
    }
    ++m_inFlight;
    const auto ended = qScopeGuard([this] { callEnded(); });
    const QNetworkRequest request = buildRequest(result.url, authorization);
    // The call alone deletes its reply, when it ends; the client ends every call before its
    // network manager goes, so the manager never deletes a reply a call still holds.
    const std::unique_ptr<QNetworkReply> reply(body ? m_network.post(request, *body)
                                                    : m_network.sendCustomRequest(request, verb));

    // Either limit ends the request for real: the connection is dropped, nothing more is read.
    enum class Stop { None, Timeout, Silence, TooLarge };
    Stop stopped = Stop::None;
    auto stop = [&stopped, r = reply.get()](Stop reason) {
        if (stopped != Stop::None)
            return;
        stopped = reason;
        r->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&stop, r = reply.get()] {
        if (r->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxAnswerBytes)
            stop(Stop::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&stop](qint64 received, qint64) {
        if (received > kMaxAnswerBytes)
            stop(Stop::TooLarge);
    });

    // The connect time-out covers everything up to the request having been sent (DNS, TCP,
    // TLS); from then on the receive time-out bounds the whole wait for the answer, however
    // slowly its bytes arrive. Started once: a resend on a fresh connection gets no new time.
    const Timeouts limits = m_timeouts.forKind(kind);
    QTimer clock;
    clock.setSingleShot(true);
    clock.setTimerType(Qt::PreciseTimer); // a coarse timer may strike up to 5 % early
    QObject::connect(&clock, &QTimer::timeout, reply.get(), [&stop] { stop(Stop::Timeout); });
    QObject::connect(
        reply.get(), &QNetworkReply::requestSent, &clock,
        [&clock, limits] {
            if (limits.receive.count() > 0)
                clock.start(limits.receive);
            else
                clock.stop();
        },
        Qt::SingleShotConnection);
    if (limits.connect.count() > 0)
        clock.start(limits.connect);

    QTimer silence;
    silence.setSingleShot(true);
    silence.setTimerType(Qt::PreciseTimer);
    QObject::connect(&silence, &QTimer::timeout, reply.get(), [&stop] { stop(Stop::Silence); });
    if (m_timeouts.silence.count() > 0) {
        silence.start(m_timeouts.silence);
        const auto heard = [&silence] { silence.start(); };
        QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &silence, heard);
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &silence, heard);
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &silence, heard);
    }

    if (!reply->isFinished()) {
        CallWait answer(this, "answer");
        QObject::connect(reply.get(), &QNetworkReply::finished, &answer, &CallWait::finish, Qt::QueuedConnection);
        co_await answer.finished();
    }
    clock.stop();
    silence.stop();
    if (m_ended) {
        reply->abort();
        result.errorText = QStringLiteral("Client closed");
        co_return result;
    }

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stopped == Stop::Timeout) {
        result.outcome = ApiReply::Outcome::Timeout;
        result.errorText = QStringLiteral("Connection timed out");
        co_return result;
    }
    if (stopped == Stop::Silence) {
        result.outcome = ApiReply::Outcome::Timeout;
        result.errorText
            = QStringLiteral("No data for %1 s").arg(std::chrono::duration<double>(m_timeouts.silence).count());
        co_return result;
    }
    if (stopped == Stop::TooLarge) {
        result.outcome = ApiReply::Outcome::TooLarge;
        result.errorText = QStringLiteral("Answer larger than %1 MB").arg(kMaxAnswerBytes / (1024 * 1024));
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
    co_await decode(result, reply->readAll());
    co_return result;
}

void ApiClient::callEnded()
{
    --m_inFlight;
    if (++m_callsOnConnections < kCallsPerConnections || m_inFlight > 0 || m_ended)
        return;
    m_network.clearConnectionCache();
    m_callsOnConnections = 0;
}

QCoro::Task<> ApiClient::decode(ApiReply &reply, QByteArray body)
{
    if (body.size() < kDecodeAwayBytes) {
        readAnswerBody(reply, body);
        co_return;
    }
    // The worker reads copies only: a client that ends meanwhile leaves it to finish alone.
    Decoding decoding;
    CallWait decoded(this, "decoding");
    QObject::connect(&decoding, &Decoding::finished, &decoded, &CallWait::finish, Qt::QueuedConnection);
    decoding.setFuture(QtConcurrent::run([reply, body]() mutable {
        readAnswerBody(reply, body);
        return reply;
    }));
    co_await decoded.finished();
    if (m_ended) {
        reply.outcome = ApiReply::Outcome::NetworkError;
        reply.errorText = QStringLiteral("Client closed");
        co_return;
    }
    reply = decoding.result();
}

void readAnswerBody(ApiReply &reply, const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reply.outcome = ApiReply::Outcome::NotJson;
        reply.errorText = QStringLiteral("FormatException: ") + parseError.errorString();
        return;
    }
    reply.outcome = ApiReply::Outcome::Answered;
    reply.body = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    reply.rawBody = body;
}
