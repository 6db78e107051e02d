#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The stand-in content service as a real HTTPS process on a free loopback port, for tests.
// It is stopped by the destructor. The helpers block on a local event loop (tests only) and
// verify TLS against the service's private CA; they return false, or an empty result, and
// warn when the service does not answer as expected.
class ContentService
{
public:
    ContentService();
    ~ContentService();
    ContentService(const ContentService &) = delete;
    ContentService &operator=(const ContentService &) = delete;

    // Serves this folder below "/media/"; call before start().
    void setMediaDir(const QString &dir);
    // Starts from the fixtures in this folder instead of the committed ones; call before start().
    void setFixturesDir(const QString &dir);
    // Listens on this port instead of a free one (picture addresses, and so the client's
    // image cache, stay the same over restarts); call before start().
    void setPort(int port);
    // Serves with the certificate of another folder that make-certs filled (a server
    // certificate and its own CA) instead of the build's; call before start().
    void setCertificateDir(const QString &dir);
    // Serves plain http, without TLS; call before start().
    void setPlainHttp();

    // Starts the process and waits (at most 10 s) until it listens.
    bool start(QString *error = nullptr);

    QUrl baseUrl() const;                         // https://127.0.0.1:PORT/api/ (http:// if plain)
    QUrl mediaUrl(const QString &relative) const; // https://127.0.0.1:PORT/media/<relative>
    QString caFile() const;                       // PEM of the private CA that signed it
    QList<QSslCertificate> caCertificates() const;
    // A request for a path of the service ("/api/login"), trusting the private CA.
    QNetworkRequest request(const QString &path) const;

    // State back to the fixtures; faults and the request log cleared.
    bool reset();

    // One fault per path ("/api/login", "/media/x.m3u8"); setting a path again replaces it.
    // A delay comes before the answer; status and/or body replace the real answer (the
    // endpoint then does nothing; status defaults to 200, body to empty); close announces the
    // whole body, sends half of it and drops the connection. Headers (a redirect's Location,
    // a Set-Cookie) are added to the real or the replaced answer. At most one of close,
    // trickleMs and endless.
    struct Fault {
        QString path{};
        int delayMs = 0;
        int status = 0;                   // 0: no replacement status
        std::optional<QByteArray> body{}; // any bytes; a picture too
        bool close = false;
        int bodyRepeat = 1;    // the body repeated this many times, for large answers
        QString contentType{}; // of the replaced answer; empty: JSON
        QMap<QString, QString> headers{};
        int trickleMs = 0;    // the replaced body sent one byte at a time, this many ms apart
        bool endless = false; // the replaced body (or blanks) sent again and again, no length
    };
    bool setFault(const Fault &fault);
    bool clearFaults();

    // The chaos run: a random share (0 to 1) of "/api/", picture and "/media/" requests gets a
    // fault drawn from the seed (a delay of 0.1 s to maxDelayMs, 401 or 500, not JSON, JSON of
    // the wrong types, cut off, 5 MB; pictures and media as fits them). stopChaos() and
    // reset() end it, and clear the faults set by path too.
    bool startChaos(unsigned seed, double share, int maxDelayMs = 30000);
    bool stopChaos();
    // {"on", "seed", "faults": {kind: count}, "requests": {endpoint: count}}
    QJsonObject chaosReport();

    // The "/api/" requests received since the last clear, oldest first: objects with
    // "method", "path" (with query), "headers" {name in lower case: value} and "body" (text).
    QJsonArray requests();
    bool clearRequests();
    // The same requests' paths without "/api/", oldest first; the newest one's whole path
    // ("" when there is none); the JSON body of the first request of a path (without "/api/").
    QStringList requestedPaths();
    QString lastPath();
    QJsonObject requestBody(const QString &path);

    // Signs in and returns the session token ("" when refused). The login shows in requests().
    QString login(const QString &email, const QString &password);

private:
    struct Answer {
        int status = 0;
        QByteArray body;
    };
    std::optional<Answer> call(const QByteArray &method, const QString &path, const QByteArray &body = {});
    bool admin(const QByteArray &method, const QString &path, const QByteArray &body = {});

    QProcess process_;
    QNetworkAccessManager network_;
    QString mediaDir_;
    QString fixturesDir_;
    int port_ = 0;
    QString certDir_;
    bool plain_ = false;
    QUrl origin_;
};
