#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

// The per-user store of plain settings (resume slot, watched episodes): typed values in an
// INI file in the data folder. Each key holds one type; reading it as another type, like
// reading a missing key, gives no value.
class Preferences
{
public:
    explicit Preferences(QString dataDir);

    std::optional<QString> text(const QString &key) const;
    std::optional<int> integer(const QString &key) const;
    std::optional<QStringList> textList(const QString &key) const;

    // Writing a key replaces whatever type it held before.
    void setText(const QString &key, const QString &v);
    void setInteger(const QString &key, int v);
    void setTextList(const QString &key, const QStringList &v);
    void remove(const QString &key);
    void sync();

private:
    // The INI format keeps no types, so each type has a section of its own.
    mutable QSettings m_settings;
};
