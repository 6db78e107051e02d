/*
 * Fetches the service's settings document and picks out the marquee text, the announcement and the
 * update offer. Each public call makes its own request, then passes the envelope to a free
 * function that does the type checks and the decision, so those can run without a network. The
 * announcement and the update offer share one fetch helper that logs failures; the marquee call
 * makes its request directly and folds every failure into the word "error".
 */
#include "HomeNotices.h"

#include "service/ApiClient.h"
#include "service/JsonText.h"

#include <QDebug>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

const QString kError = QStringLiteral("error");

const QString kUpdateErrorPrefix = QStringLiteral("Error checking for updates: ");

QJsonValue settingMember(const QJsonObject &envelope, const char *member)
{
    // toObject() gives an empty object for anything else, so a missing or mistyped "setting" makes
    // the member undefined and needs no check here.
    return envelope.value(QLatin1String("setting")).toObject().value(QLatin1String(member));
}

// A value that must be text or absent. Anything else is a type error for the whole call.
struct TextOrNone {
    // Empty in two cases, an absent value and a type error; callers have to look at error to tell
    // them apart.
    std::optional<QString> text;
    QString error; // non-empty on a type error
};

TextOrNone readTextOrNone(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return {value.toString(), {}};
    if (value.isNull() || value.isUndefined())
        return {};
    return {std::nullopt, QStringLiteral("\"%1\" is %2, not text").arg(QLatin1String(key), jsonTypeName(value))};
}

// Takes an optional sign and digits: "+6" gives 6, while "6.1", "v6" and an empty text give
// nothing.
std::optional<int> parseDecimal(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern sets no length limit, so a value too large for int, such as "99999999999",
    // passes it and is caught by ok.
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}
} // namespace

HomeNotices::HomeNotices(ApiClient &api) : m_api(api) {}

// The prefix is taken by value since it is used after the wait, when a caller's temporary could be
// gone.
QCoro::Task<std::optional<ApiReply>> HomeNotices::fetchAcceptedSettings(QString failurePrefix)
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/setting/all"));
    if (!reply.answered()) {
        log(failurePrefix + reply.errorText);
        co_return std::nullopt;
    }
    if (!reply.isSuccess()) {
        log(QStringLiteral("Error: ") + reply.message());
        co_return std::nullopt;
    }
    co_return reply;
}

QString marqueeTextFrom(const QJsonObject &envelope)
{
    const QJsonValue general = settingMember(envelope, "general");
    if (!general.isObject())
        return kError;
    const TextOrNone home = readTextOrNone(general.toObject(), "home_marquee_text");
    const TextOrNone other = readTextOrNone(general.toObject(), "marquee_text");
    // "marquee_text" is never returned, but a wrong type in it still turns the result into
    // "error". A home text that is present but empty is returned as it is.
    if (!home.error.isEmpty() || !other.error.isEmpty() || !home.text)
        return kError;
    return *home.text;
}

std::optional<Announcement> announcementFrom(const QJsonObject &envelope)
{
    // When "general" is missing or not an object, every lookup below is undefined, which counts as
    // absent: the result is nothing, with no type error logged.
    const QJsonObject general = settingMember(envelope, "general").toObject();
    const TextOrNone title = readTextOrNone(general, "announcement_title");
    const TextOrNone body = readTextOrNone(general, "announcement_html");
    const QJsonValue show = general.value(QLatin1String("show_announcement"));
    // Only one error is reported, in the order title, body, flag.
    QString typeError = title.error.isEmpty() ? body.error : title.error;
    if (typeError.isEmpty() && !show.isDouble() && !show.isNull() && !show.isUndefined())
        typeError = QStringLiteral("\"show_announcement\" is %1, not a number").arg(jsonTypeName(show));
    if (!typeError.isEmpty()) {
        log(QStringLiteral("Error: ") + typeError);
        return std::nullopt;
    }
    // Types are checked before the flag, so a mistyped title is logged even when no announcement
    // is due. Only the number 1 shows one; 0, 2, null and a missing flag don't.
    if (!show.isDouble() || show.toDouble() != 1.0)
        return std::nullopt;
    return Announcement{title.text.value_or(QString()), body.text.value_or(QString())};
}

std::optional<UpdateOffer> updateOfferFrom(const QJsonObject &envelope)
{
    const QJsonObject general = settingMember(envelope, "general").toObject();
    const TextOrNone link = readTextOrNone(general, "window_new_update_link");
    const TextOrNone text = readTextOrNone(general, "window_new_update_text");
    // If both values are mistyped, the link's error is the one logged.
    if (!link.error.isEmpty() || !text.error.isEmpty()) {
        log(kUpdateErrorPrefix + (link.error.isEmpty() ? text.error : link.error));
        return std::nullopt;
    }
    log(QStringLiteral("Download link is ") + link.text.value_or(QStringLiteral("null")));

    const QJsonValue code = settingMember(envelope, "about").toObject().value(QLatin1String("window_app_version_code"));
    // The code has to arrive as text: "6" is accepted, the JSON number 6 is logged as a type
    // error.
    if (!code.isString()) {
        log(kUpdateErrorPrefix + QStringLiteral("\"window_app_version_code\" is %1, not text").arg(jsonTypeName(code)));
        return std::nullopt;
    }
    const auto serviceCode = parseDecimal(code.toString());
    if (!serviceCode) {
        log(kUpdateErrorPrefix + QStringLiteral("Invalid version code: ") + code.toString());
        return std::nullopt;
    }
    // With kVersionCode at 5, "6" leads to an offer, while "5" and "4" end here without a log
    // line, being the normal up-to-date case.
    if (*serviceCode <= HomeNotices::kVersionCode)
        return std::nullopt;
    return UpdateOffer{link.text.value_or(QString()), text.text.value_or(QString())};
}

QCoro::Task<QString> HomeNotices::getMarqueeData()
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/setting/all"));
    // Also covers a request that got no answer, as isSuccess() is false for it.
    if (!reply.isSuccess())
        co_return kError;
    co_return marqueeTextFrom(reply.envelope());
}

QCoro::Task<std::optional<Announcement>> HomeNotices::fetchAnnouncement()
{
    log(QStringLiteral("Checking for Announcements"));
    const auto reply = co_await fetchAcceptedSettings(QStringLiteral("Error: "));
    if (!reply)
        co_return std::nullopt;
    co_return announcementFrom(reply->envelope());
}

QCoro::Task<std::optional<UpdateOffer>> HomeNotices::fetchUpdateOffer()
{
    log(QStringLiteral("Checking for updates"));
    // The prefix marks only a request that got no answer; a refusal by the service is logged after
    // a plain "Error: ".
    const auto reply = co_await fetchAcceptedSettings(kUpdateErrorPrefix);
    if (!reply)
        co_return std::nullopt;
    co_return updateOfferFrom(reply->envelope());
}
