/*
 * Turns a source's JSON header text into a header list, or into a reason in *error, which must
 * point to a string; the names and values are not screened here.
 */
#include "StreamHeaderText.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<RequestHeaders> parseStreamHeaders(const QString &text, QString *error)
{
    RequestHeaders headers;
    if (text.trimmed().isEmpty())
        return headers;
    QJsonParseError parsing;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parsing);
    if (parsing.error != QJsonParseError::NoError) {
        *error = parsing.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the header text is not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // QJsonObject iterates in key order, so the headers come out sorted by name, not as written.
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (!member.value().isString()) {
            *error = QStringLiteral("the value of %1 is not a text").arg(member.key());
            return std::nullopt;
        }
        headers.append({member.key(), member.value().toString()});
    }
    return headers;
}
