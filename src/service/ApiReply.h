#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

// What one call to the content service came to. Only an answered 2xx response has a
// decoded body; every other outcome is a failure that callers turn into their own
// result word or empty result.
struct ApiReply {
    enum class Outcome {
        Answered,     // 2xx with a JSON body
        Timeout,      // connect, receive or silence time-out struck
        TooLarge,     // the answer (announced or received) passed ApiClient::kMaxAnswerBytes
        NetworkError, // no connection, TLS refused, connection dropped
        HttpStatus,   // status outside 200..299 (a redirect too); the body is not read
        NotJson,      // 2xx whose body does not decode as JSON
    };

    Outcome outcome = Outcome::NetworkError;
    int httpStatus = 0; // 0 when no response arrived
    QJsonValue body;    // the decoded document (object or array) when Answered
    QByteArray rawBody; // its bytes as they came, when Answered
    QString errorText;  // a short description of the failure, for log lines
    QUrl url;

    bool answered() const { return outcome == Outcome::Answered; }
    bool timedOut() const { return outcome == Outcome::Timeout; }
    bool hasResponse() const { return httpStatus != 0; }

    QJsonObject envelope() const { return body.toObject(); }
    // "status" compared as text: a number or a missing key is never "success".
    bool isSuccess() const
    {
        return answered() && envelope().value(QLatin1String("status")).toString() == QLatin1String("success");
    }
    QString statusWord() const { return envelope().value(QLatin1String("status")).toString(); }
    QString message() const { return envelope().value(QLatin1String("message")).toString(); }
    QJsonValue data() const { return envelope().value(QLatin1String("data")); }
};
