/*
 * Runs the account's session as a chain of service calls whose results are kept in the Secure
 * store. A login stores the session, registers this machine, then refreshes the premium flag and
 * ad settings; a refused registration starts a logout instead. Checking a session tries the stored
 * token first and falls back to a full login with the stored credentials. The coroutines use this
 * object's members after they resume, so it must outlive every running task.
 */
#include "Auth.h"

#include "AdSettings.h"
#include "ResultWords.h"
#include "service/ApiClient.h"
#include "store/SecureStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }

QString compactJson(const QJsonValue &value)
{
    // A QJsonDocument holds only an array or an object, so a null or a bare number is logged as
    // {}.
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}
} // namespace

Auth::Auth(ApiClient &api, SecureStore &store, DeviceIdentity identity)
    : m_api(api), m_store(store), m_identity(std::move(identity))
{}

// The strings are taken by value because the coroutine still needs them after it suspends, when
// the caller's own may be gone.
QCoro::Task<QString> Auth::doLogin(QString email, QString password)
{
    const QString machineId = m_identity.machineId;
    const OrderedJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    // Sent with Authorization::None, since this call is the one that obtains the token.
    const ApiReply reply
        = co_await m_api.post(QStringLiteral("login"), body, CallKind::Session, ApiClient::Authorization::None);
    if (!reply.answered()) {
        log(QStringLiteral("Error: ") + reply.errorText);
        co_return reply.timedOut() ? ResultWord::Timeout : ResultWord::Error;
    }
    if (!reply.isSuccess())
        co_return ResultWord::Error;

    const QJsonValue token = reply.envelope().value(QLatin1String("api_token"));
    // These are written before the machine is registered: if that is refused,
    // logOutAndInvalidateToken() reads email and device_id back from the store and gives up
    // without them.
    m_store.setValue(QStringLiteral("email"), email);
    m_store.setValue(QStringLiteral("password"), password);
    // A token that is missing or not a string clears the key, so one from an earlier session
    // cannot linger.
    m_store.setValue(QStringLiteral("api_token"), token.isString() ? std::optional(token.toString()) : std::nullopt);
    m_store.setValue(QStringLiteral("isLoggedIn"), QStringLiteral("true"));
    m_store.setValue(QStringLiteral("device_id"), machineId);

    const QString word = co_await addDevice(email);
    if (word == ResultWord::Success) {
        log(QStringLiteral("Device added successfully"));
        // Neither refresh can change the outcome: the login is a success even when the premium
        // flag or the ad settings cannot be fetched.
        co_await savePremium();
        co_await getAndSaveAdssetting();
        co_return ResultWord::Success;
    }
    if (word == ResultWord::Error) {
        // Another device holds the last slot: undo this session in the background while
        // the login screen tells the user.
        logOutInBackground();
        log(QStringLiteral("Error adding device: ") + word);
        co_return ResultWord::Limit;
    }
    // Only ResultWord::Unknown gets here, from a status word that is neither success nor error. No
    // logout is started for it.
    co_return ResultWord::Error;
}

QCoro::Task<> Auth::logOutInBackground()
{
    // The caller drops the returned task, and a QCoro task runs on without its handle, so this
    // counter is the only trace of it. It rises before the first suspension. Being a count, it
    // handles overlap: with two logouts running, the first to finish leaves 1 and
    // hasBackgroundWork() stays true.
    ++m_backgroundJobs;
    co_await logOutAndInvalidateToken();
    --m_backgroundJobs;
}

QCoro::Task<QString> Auth::addDevice(QString email)
{
    const OrderedJsonObject body{{QStringLiteral("user_email"), email},
                                 {QStringLiteral("device_id"), m_identity.machineId},
                                 {QStringLiteral("device_name"), deviceName(m_identity)}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/device/add"), body, CallKind::Session);
    if (!reply.answered()) {
        log(QStringLiteral("Error: ") + reply.errorText);
        co_return ResultWord::Error;
    }
    // The status word alone decides from here on; the HTTP status is not consulted.
    const QString status = reply.statusWord();
    if (status == QLatin1String("success")) {
        log(QStringLiteral("Device added successfully: ") + reply.message());
        co_return ResultWord::Success;
    }
    if (status == QLatin1String("error")) {
        log(QStringLiteral("Error adding device: ") + reply.message());
        co_return ResultWord::Error;
    }
    log(QStringLiteral("Unknown response: ") + compactJson(reply.body));
    co_return ResultWord::Unknown;
}

// Returns nothing: each outcome is only logged, so a logout carries on whether or not the device
// was removed.
QCoro::Task<> Auth::deleteDevice(QString machineId, QString email)
{
    const OrderedJsonObject body{{QStringLiteral("device_id"), machineId}, {QStringLiteral("user_email"), email}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/device/delete"), body, CallKind::Session);
    if (!reply.answered()) {
        log(QStringLiteral("Error: ") + reply.errorText);
        co_return;
    }
    const QString status = reply.statusWord();
    if (status == QLatin1String("success"))
        log(QStringLiteral("Device deleted successfully: ") + reply.message());
    else if (status == QLatin1String("error"))
        log(QStringLiteral("Error deleting device: ") + reply.message());
    else
        log(QStringLiteral("Unknown response: ") + compactJson(reply.body));
}

QCoro::Task<bool> Auth::logOutAndInvalidateToken()
{
    const auto deviceId = m_store.value(QStringLiteral("device_id"));
    const auto email = m_store.value(QStringLiteral("email"));
    if (!deviceId || !email)
        co_return false;

    // The device is removed first, while the session's token is still in the store and the service
    // has not yet been asked to end the session.
    co_await deleteDevice(*deviceId, *email);
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/logout"), std::nullopt);
    if (!reply.answered()) {
        log(QStringLiteral("Error logging out: ") + reply.errorText);
        co_return false;
    }
    if (reply.isSuccess()) {
        // Only the session's own keys go. The email, password and device_id stay.
        m_store.setValue(QStringLiteral("api_token"), std::nullopt);
        m_store.setValue(QStringLiteral("isLoggedIn"), std::nullopt);
        m_store.setValue(QStringLiteral("isPremium"), std::nullopt);
    }
    // True means the service answered, not that it agreed: after a refusal the result is still
    // true, but the stored session is untouched.
    co_return true;
}

QCoro::Task<QString> Auth::check_auth()
{
    // Without a token there is nothing to validate, so no request is made.
    if (!m_store.value(QStringLiteral("api_token")))
        co_return ResultWord::GoLogin;
    const auto email = m_store.value(QStringLiteral("email"));
    auto password = m_store.value(QStringLiteral("password"));

    const ApiReply reply = co_await m_api.get(QStringLiteral("user/check-auth"), CallKind::Session);
    if (!reply.answered()) {
        log(QStringLiteral("Error: ") + reply.errorText);
        co_return reply.timedOut() ? ResultWord::Timeout : ResultWord::Error;
    }
    // Only a 200 answer without success leads to the new login below. An answer with another HTTP
    // status ends here as an error and the stored credentials are not tried.
    if (reply.httpStatus != 200)
        co_return ResultWord::Error;
    if (reply.isSuccess())
        co_return ResultWord::Success;
    // The token was refused: sign in again with what the user typed last time. Without
    // stored credentials only the login screen can help.
    if (!email || !password)
        co_return ResultWord::GoLogin;
    // The caller gets the login's own word, so a session check can also end in Limit when
    // registering the machine fails.
    const QString word = co_await doLogin(*email, *password);
    wipe(*password); // the store keeps it in locked memory; this copy goes now
    co_return word;
}

// Every failure gives "0", the same text as an account without premium, so callers cannot tell the
// two apart.
QCoro::Task<QString> Auth::fetchPremium()
{
    const auto email = m_store.value(QStringLiteral("email"));
    const OrderedJsonObject body{{QStringLiteral("email"), textOrNull(email)}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/profile"), body, CallKind::Profile);
    if (!reply.answered()) {
        if (!reply.hasResponse())
            log(QStringLiteral("Error: ") + reply.errorText);
        co_return QStringLiteral("0");
    }
    const QJsonValue data = reply.data();
    // The empty list must be ruled out before first() is called below, which requires at least one
    // element.
    if (reply.httpStatus != 200 || !reply.isSuccess() || !data.isArray() || data.toArray().isEmpty())
        co_return QStringLiteral("0");
    const QString premium = jsonTextForm(data.toArray().first().toObject().value(QLatin1String("is_premium")));
    log(QStringLiteral("Premium Status Data : ") + premium);
    co_return premium;
}

QCoro::Task<> Auth::savePremium()
{
    const QString premium = co_await fetchPremium();
    // Stored after a failed fetch too, so its "0" replaces an earlier "1".
    m_store.setValue(QStringLiteral("isPremium"), premium);
    log(QStringLiteral("Save Premium : ") + m_store.value(QStringLiteral("isPremium")).value_or(QString()));
}

QCoro::Task<> Auth::getAndSaveAdssetting()
{
    const ApiReply reply = co_await m_api.get(QStringLiteral("sub/setting/all"));
    const QString endpointLine = QStringLiteral("Api Endpoint is : ") + reply.url.toString();
    if (!reply.answered()) {
        log(QStringLiteral("Error: ") + reply.errorText);
        log(endpointLine);
        co_return;
    }
    if (!reply.isSuccess()) {
        log(QStringLiteral("Error: ") + reply.message());
        co_return;
    }
    QString error;
    // Parsing is all or nothing: one bad value rejects the set before anything is written, and the
    // ad settings already stored stay as they were.
    const auto ads = parseAdSettings(reply.envelope().value(QLatin1String("setting")), &error);
    if (!ads) {
        log(QStringLiteral("Error: ") + error);
        log(endpointLine);
        co_return;
    }
    for (const auto &[key, value] : ads->values)
        m_store.setValue(key, value);
    // Logs what the store now returns rather than what was parsed. A value of none removed its
    // key, so it shows as "null".
    for (const auto &entry : ads->values)
        log(adSettingLabel(entry.first) + m_store.value(entry.first).value_or(QStringLiteral("null")));
}
