/*
 * Checks the advertising values of the settings document against one fixed table and turns them
 * into an ordered list of keys and optional texts. The table drives everything: parsing walks it
 * in order and applies each row's rule, and the label lookup searches the same rows. Keys in the
 * document that the table lacks are ignored.
 */
#include "AdSettings.h"

#include "service/JsonText.h"

#include <QJsonObject>

namespace {
// AnyAsText takes a value of whatever type and never rejects; TextOrNone rejects everything but
// text, null and a missing key; RequiredText rejects everything but text, though an empty text
// passes.
enum class Rule { AnyAsText, TextOrNone, RequiredText };

struct Field {
    const char *key;
    Rule rule;
    const char *label;
};

// Write order and type rule of every advertising value.
constexpr Field kFields[] = {
    {"startapp_id", Rule::AnyAsText, "Start App ID : "},
    {"appOpen_image", Rule::TextOrNone, "App Open Image : "},
    {"appOpen_url", Rule::TextOrNone, "App Open Url : "},
    {"tvPlay_image", Rule::TextOrNone, "TV Play Image : "},
    {"tvPlay_url", Rule::TextOrNone, "TV Play Url : "},
    {"vodPlay_image", Rule::TextOrNone, "VOD Play Image : "},
    {"vodPlay_url", Rule::TextOrNone, "VOD Play Url : "},
    {"homeBanner_image", Rule::RequiredText, "Home Banner Image : "},
    {"homeBanner_url", Rule::RequiredText, "Home Banner Url : "},
    {"infoPageBanner_image", Rule::TextOrNone, "Info Page Banner Image : "},
    {"infoPageBanner_url", Rule::TextOrNone, "Info Page Banner Url : "},
    {"enableStartapp", Rule::AnyAsText, "Enable StartApp : "},
    {"enableStartappTest", Rule::AnyAsText, "Enable StartApp Test : "},
    {"enableLocalAds", Rule::AnyAsText, "Enable Local Ads : "},
};

} // namespace

std::optional<AdSettings> parseAdSettings(const QJsonValue &settingObject, QString *error)
{
    // Lets each check report and leave in a single return statement; the caller may pass a null
    // error pointer.
    auto fail = [error](const QString &message) -> std::optional<AdSettings> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const QJsonValue adsValue = settingObject.toObject().value(QLatin1String("ads"));
    // The message names the type of whichever level failed: the setting value itself when it is
    // not an object, otherwise its "ads" member.
    if (!settingObject.isObject() || !adsValue.isObject())
        return fail(QStringLiteral("\"ads\" is %1, not an object")
                        .arg(jsonTypeName(settingObject.isObject() ? adsValue : settingObject)));
    const QJsonObject ads = adsValue.toObject();

    // Filled row by row but returned only after the last row passes, so a caller never gets part
    // of the values.
    AdSettings parsed;
    for (const Field &field : kFields) {
        const QString key = QLatin1String(field.key);
        const QJsonValue value = ads.value(key);
        const bool none = value.isNull() || value.isUndefined();
        switch (field.rule) {
        case Rule::AnyAsText: parsed.values.append({key, jsonTextForm(value)}); break;
        case Rule::TextOrNone:
            if (!none && !value.isString())
                return fail(QStringLiteral("\"%1\" is %2, not text or null").arg(key, jsonTypeName(value)));
            // A missing value still gets an entry, holding none, so that the caller clears what an
            // earlier document stored under this key.
            parsed.values.append({key, none ? std::nullopt : std::optional(value.toString())});
            break;
        case Rule::RequiredText:
            if (!value.isString())
                return fail(QStringLiteral("\"%1\" is %2, not text").arg(key, jsonTypeName(value)));
            parsed.values.append({key, value.toString()});
            break;
        }
    }
    return parsed;
}

QString adSettingLabel(const QString &key)
{
    for (const Field &field : kFields)
        if (key == QLatin1String(field.key))
            return QLatin1String(field.label);
    // A key outside the table serves as its own label: "abc" gives "abc : ".
    return key + QStringLiteral(" : ");
}
