#pragma once

#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The advertising part of the settings document, in the order it is written to the
// Secure store. A value of none removes its key.
struct AdSettings {
    QList<QPair<QString, std::optional<QString>>> values;
};

// Reads "setting"."ads" with its type rules. Any value of the wrong type (a required
// banner missing included) rejects the whole object: *error says which.
std::optional<AdSettings> parseAdSettings(const QJsonValue &settingObject, QString *error);

// Trace label for each stored key ("Start App ID : " ...).
QString adSettingLabel(const QString &key);
