#pragma once

#include "ApiReply.h"
#include "JsonText.h"
#include "ServiceConfig.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <optional>

class SecureStore;

// Each call kind comes with its own connect and receive time-outs.
enum class CallKind {
    Session,  // login, session check, device registration and removal: 20 s / 20 s
    Profile,  // premium status and the profile page: 10 s / 10 s
    Unbounded // everything else waits as long as the connection lasts
};

struct Timeouts {
    std::chrono::milliseconds connect{0}; // until the request is sent; 0: none
    std::chrono::milliseconds receive{0}; // from then on, for the whole answer; 0: none
};

struct TimeoutTable {
    Timeouts session{std::chrono::seconds(20), std::chrono::seconds(20)};
    Timeouts profile{std::chrono::seconds(10), std::chrono::seconds(10)};
    // Every call, of any kind, ends when no byte has come or gone for this long (0: never): a
    // dead connection is noticed without a time-out of the kind's own. Longer than every kind's
    // own time-outs, so that those strike first where there are any.
    std::chrono::milliseconds silence{std::chrono::seconds(30)};
    Timeouts forKind(CallKind kind) const;
};

// A 2xx answer's body into `reply`: Answered with the decoded document (object or array)
// and its bytes as they came, or NotJson with the decoder's reason.
void readAnswerBody(ApiReply &reply, const QByteArray &body);

// The one place that builds requests to the content service: base URL + path as given,
// the bearer header read from the Secure store just before sending (no cookies, no
// redirects followed), JSON bodies, per-kind time-outs, a size cap, the 2xx rule and JSON
// decoding.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    enum class Authorization { Bearer, None };

    ApiClient(ServiceConfig config, SecureStore &store, TimeoutTable timeouts = {}, QObject *parent = nullptr);
    ~ApiClient() override;

    // Ends every call still in flight as a network failure, now, and every later call at
    // once without asking: what awaits them finishes instead of staying suspended for good
    // when the client goes away. An owner whose other members await these calls calls it
    // first, while they are all still alive.
    void endPendingCalls();

    QCoro::Task<ApiReply> get(QString path, CallKind kind = CallKind::Unbounded);
    // A POST with no body when `body` is empty.
    QCoro::Task<ApiReply> post(QString path, std::optional<OrderedJsonObject> body, CallKind kind = CallKind::Unbounded,
                               Authorization authorization = Authorization::Bearer);

    // The largest answer read. The service's biggest real answers (a catalogue page, an
    // unpaged search over a whole catalogue, the episodes of a long-running season) stay
    // under 1 MB; 32 MB leaves ample room for growth,
    // while a broken or hostile service cannot make the client hold, and then decode at
    // several times the size, an answer that grows without bound.
    static constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;
    // Answers from this size on are decoded on a worker thread: a few MB take the UI thread
    // long enough to stop the picture; smaller ones cost less than the trip to a worker.
    static constexpr qint64 kDecodeAwayBytes = 256 * 1024;
    // Calls after which the kept connections are dropped, once none is in flight. A kept
    // connection's TLS context holds every session ticket the service has sent on it, each
    // with the service's certificates, until the ticket expires (two hours by default): a
    // client running for days would hold ever more. Dropping them costs one handshake.
    static constexpr int kCallsPerConnections = 100;

    QUrl urlFor(const QString &path) const;
    const ServiceConfig &config() const { return m_config; }

private:
    QCoro::Task<ApiReply> send(QByteArray verb, QString path, std::optional<QByteArray> body, CallKind kind,
                               Authorization authorization);
    QNetworkRequest buildRequest(const QUrl &url, Authorization authorization) const;
    QCoro::Task<> decode(ApiReply &reply, QByteArray body);
    void callEnded();

    ServiceConfig m_config;
    SecureStore &m_store;
    TimeoutTable m_timeouts;
    QNetworkAccessManager m_network;
    bool m_ended = false;
    int m_inFlight = 0;
    int m_callsOnConnections = 0; // since the kept connections were last dropped
};
