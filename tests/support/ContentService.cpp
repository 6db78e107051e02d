#include "ContentService.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QStringDecoder>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

constexpr int kStartTimeoutMs = 10'000;
constexpr int kCallTimeoutMs = 60'000; // generous: a loaded CI machine under ASan is slow

} // namespace

ContentService::ContentService() : certDir_(QStringLiteral(KOLMIRA_SERVICE_CERT_DIR))
{
    // The service's request lines show up with the test's output.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test that crashes or is killed takes its service with it.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
}

// Asks the process to end, gives it 5 s, then kills it. The last wait collects the ended process
// before the QProcess member is destroyed.
ContentService::~ContentService()
{
    if (process_.state() == QProcess::NotRunning)
        return;
#ifdef Q_OS_WIN
    // terminate() only asks a program's windows to close, and the service has none.
    process_.kill();
#else
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
#endif
    process_.waitForFinished();
}

void ContentService::setMediaDir(const QString &dir) { mediaDir_ = dir; }

void ContentService::setFixturesDir(const QString &dir) { fixturesDir_ = dir; }

void ContentService::setPort(int port) { port_ = port; }

// Read in two places: start() hands the folder's server certificate to the process, and caFile()
// takes the CA from it at each call. Changed after start(), the requests would trust a CA that did
// not sign the running server's certificate.
void ContentService::setCertificateDir(const QString &dir) { certDir_ = dir; }

void ContentService::setPlainHttp() { plain_ = true; }

bool ContentService::start(QString *error)
{
    // Shared exit for a failed start: stores the reason if the caller wants it and leaves no
    // half-started process behind, so start() can be called again.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
        return false;
    };

    // Port 0, the default, leaves the choice to the service; the real port is then known only from
    // the line it prints.
    QStringList arguments = {"--port", QString::number(port_)};
    if (plain_)
        arguments << "--plain";
    else
        arguments << QStringList{"--cert", certDir_ + "/server.pem", "--key", certDir_ + "/server.key"};
    if (!mediaDir_.isEmpty())
        arguments << "--media" << mediaDir_;
    if (!fixturesDir_.isEmpty())
        arguments << "--fixtures" << fixturesDir_;
    process_.start(QStringLiteral(KOLMIRA_CONTENT_SERVICE_BIN), arguments);
    if (!process_.waitForStarted())
        return fail("cannot start the content service: " + process_.errorString());

    static const QRegularExpression listening(QStringLiteral("^listening on (https?://127\\.0\\.0\\.1:\\d+)/api/$"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Output may arrive in pieces, so one wake-up need not bring a whole line. The single deadline
    // covers all the waits together, and a process that exits early ends the loop without using up
    // the 10 s.
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return fail("the content service did not say where it listens");
        // At least 1 ms, for the case that the deadline runs out between the check above and this
        // call.
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    const auto match = listening.match(line);
    if (!match.hasMatch())
        return fail("unexpected first line from the content service: " + line);
    origin_ = QUrl(match.captured(1));
    return true;
}

QUrl ContentService::baseUrl() const { return origin_.resolved(QUrl(QStringLiteral("/api/"))); }

QUrl ContentService::mediaUrl(const QString &relative) const
{
    return origin_.resolved(QUrl(QStringLiteral("/media/") + relative));
}

QString ContentService::caFile() const { return certDir_ + QStringLiteral("/ca.pem"); }

QList<QSslCertificate> ContentService::caCertificates() const { return QSslCertificate::fromPath(caFile()); }

// The CA is added to this request's own copy of the TLS configuration; the process-wide default
// stays as it is.
QNetworkRequest ContentService::request(const QString &path) const
{
    QNetworkRequest request(origin_.resolved(QUrl(path)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(caCertificates());
    request.setSslConfiguration(tls);
    return request;
}

bool ContentService::reset() { return admin("POST", QStringLiteral("/admin/reset")); }

// Sends only the fields that differ from their defaults. A Fault with path "/api/login" and
// delayMs 500 becomes {"delay_ms":500,"path":"/api/login"}, with no status or body to replace the
// real answer.
bool ContentService::setFault(const Fault &fault)
{
    QJsonObject request{{"path", fault.path}};
    if (fault.delayMs > 0)
        request["delay_ms"] = fault.delayMs;
    if (fault.status > 0)
        request["status"] = fault.status;
    // An empty body that is set still counts as a replacement and is sent as ""; only an unset one
    // is left out. The repeat count goes along only with a body.
    if (fault.body) {
        // A body that is not text (a picture) travels as base64.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder works when its result is converted to QString, so hasError() means something
        // only after this line. A PNG, for example, starts with byte 0x89, which is not valid
        // UTF-8, and so takes the base64 branch.
        const QString text = utf8.decode(*fault.body);
        if (utf8.hasError())
            request["body_base64"] = QString::fromLatin1(fault.body->toBase64());
        else
            request["body"] = text;
        if (fault.bodyRepeat > 1)
            request["body_repeat"] = fault.bodyRepeat;
    }
    if (!fault.contentType.isEmpty())
        request["content_type"] = fault.contentType;
    if (!fault.headers.isEmpty()) {
        QJsonObject headers;
        for (auto it = fault.headers.cbegin(); it != fault.headers.cend(); ++it)
            headers[it.key()] = it.value();
        request["headers"] = headers;
    }
    if (fault.close)
        request["close"] = true;
    if (fault.trickleMs > 0)
        request["trickle_ms"] = fault.trickleMs;
    if (fault.endless)
        request["endless"] = true;
    return admin("POST", QStringLiteral("/admin/fault"), QJsonDocument(request).toJson(QJsonDocument::Compact));
}

bool ContentService::clearFaults() { return admin("DELETE", QStringLiteral("/admin/fault")); }

bool ContentService::startChaos(unsigned seed, double share, int maxDelayMs)
{
    // QJsonValue has no unsigned constructor; qint64 holds the whole range of a 32-bit seed.
    const QJsonObject settings{{"seed", qint64(seed)}, {"share", share}, {"max_delay_ms", maxDelayMs}};
    return admin("POST", QStringLiteral("/admin/chaos"), QJsonDocument(settings).toJson(QJsonDocument::Compact));
}

bool ContentService::stopChaos() { return admin("DELETE", QStringLiteral("/admin/chaos")); }

QJsonObject ContentService::chaosReport()
{
    const auto answer = call("GET", QStringLiteral("/admin/chaos"));
    return answer ? QJsonDocument::fromJson(answer->body).object() : QJsonObject();
}

QJsonArray ContentService::requests()
{
    const auto answer = call("GET", QStringLiteral("/admin/requests"));
    const QJsonDocument log = answer ? QJsonDocument::fromJson(answer->body) : QJsonDocument();
    if (!answer || answer->status != 200 || !log.isArray()) {
        qWarning("content service: cannot read the request log");
        return {};
    }
    return log.array();
}

QStringList ContentService::requestedPaths()
{
    QStringList paths;
    // Cuts by length: "/api/login?x=1" becomes "login?x=1", the query kept.
    for (const QJsonValue &request : requests())
        paths << request.toObject().value("path").toString().mid(QStringLiteral("/api/").size());
    return paths;
}

QString ContentService::lastPath()
{
    const QJsonArray log = requests();
    return log.isEmpty() ? QString() : log.last().toObject().value("path").toString();
}

// The comparison covers the whole logged path, so a request made with a query is found only if the
// query is given too. No match, or a body that is not a JSON object, gives an empty object.
QJsonObject ContentService::requestBody(const QString &path)
{
    for (const QJsonValue &request : requests())
        if (request.toObject().value("path").toString() == "/api/" + path)
            return QJsonDocument::fromJson(request.toObject().value("body").toString().toUtf8()).object();
    return {};
}

bool ContentService::clearRequests() { return admin("DELETE", QStringLiteral("/admin/requests")); }

QString ContentService::login(const QString &email, const QString &password)
{
    const QJsonObject credentials{{"email", email}, {"password", password}};
    const auto answer
        = call("POST", QStringLiteral("/api/login"), QJsonDocument(credentials).toJson(QJsonDocument::Compact));
    const QJsonObject envelope = answer ? QJsonDocument::fromJson(answer->body).object() : QJsonObject();
    // Success is read from the envelope's "status" field, not from the HTTP status; no answer at
    // all ends here too, as an empty envelope.
    if (envelope.value("status").toString() != QLatin1String("success")) {
        qWarning("content service: login of %s refused", qPrintable(email));
        return {};
    }
    return envelope.value("api_token").toString();
}

bool ContentService::admin(const QByteArray &method, const QString &path, const QByteArray &body)
{
    const auto answer = call(method, path, body);
    if (answer && answer->status == 200)
        return true;
    qWarning("content service: %s %s failed: %s", method.constData(), qPrintable(path),
             answer ? answer->body.constData() : "no answer");
    return false;
}

std::optional<ContentService::Answer> ContentService::call(const QByteArray &method, const QString &path,
                                                           const QByteArray &body)
{
    QNetworkRequest call = request(path);
    // Also bounds the event loop below: a stalled transfer is aborted, which finishes the reply
    // and lets the loop quit.
    call.setTransferTimeout(kCallTimeoutMs);
    if (!body.isEmpty())
        call.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    // The service drops a connection idle for a second: a call that Qt sent on one just being
    // dropped is sent once more, on a new connection (the others kept may be as old).
    // Every call here may be repeated.
    std::unique_ptr<QNetworkReply> reply;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            network_.clearConnectionCache();
        reply.reset(network_.sendCustomRequest(call, method, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Any other outcome, success or error, is final. If the second attempt is closed as well,
        // the loop ends and the status check decides.
        if (reply->error() != QNetworkReply::RemoteHostClosedError)
            break;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Answers such as 401 or 500 set a reply error but do carry a status, so they are returned for
    // the caller to judge. Only a reply without any HTTP status counts as no answer.
    if (!status.isValid()) {
        qWarning("content service: %s %s: %s", method.constData(), qPrintable(path), qPrintable(reply->errorString()));
        return std::nullopt;
    }
    return Answer{status.toInt(), reply->readAll()};
}
