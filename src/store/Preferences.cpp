/*
 * Stores preferences in an INI file with one section per value type. Each setter first removes the
 * key from all three sections, so a key holds one type at a time, and a getter looks only in its
 * own section, giving nothing for a key last set as another type.
 */
#include "Preferences.h"

namespace {
const QString textSection = QStringLiteral("text");
const QString integerSection = QStringLiteral("integer");
const QString listSection = QStringLiteral("textList");
const QString listItem = QStringLiteral("item");

QString inSection(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }
} // namespace

Preferences::Preferences(QString dataDir)
    : m_settings(dataDir + QStringLiteral("/preferences.ini"), QSettings::IniFormat)
{}

std::optional<QString> Preferences::text(const QString &key) const
{
    const QVariant v = m_settings.value(inSection(textSection, key));
    // Validity, not emptiness, is tested: a stored empty text comes back as an empty text.
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<int> Preferences::integer(const QString &key) const
{
    bool ok = false;
    // INI values read back as text. A missing key gives an empty string, which fails the
    // conversion just as a non-number does.
    const int v = m_settings.value(inSection(integerSection, key)).toString().toInt(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<QStringList> Preferences::textList(const QString &key) const
{
    const QString array = inSection(listSection, key);
    // The size entry tells a stored empty list (size 0) from a key never set.
    if (!m_settings.contains(array + QStringLiteral("/size")))
        return std::nullopt;
    QStringList list;
    const int size = m_settings.beginReadArray(array);
    for (int i = 0; i < size; ++i) {
        m_settings.setArrayIndex(i);
        list.append(m_settings.value(listItem).toString());
    }
    // Closes the array's group; otherwise later keys would be looked up inside it.
    m_settings.endArray();
    return list;
}

void Preferences::setText(const QString &key, const QString &v)
{
    remove(key);
    m_settings.setValue(inSection(textSection, key), v);
}

void Preferences::setInteger(const QString &key, int v)
{
    remove(key);
    m_settings.setValue(inSection(integerSection, key), v);
}

void Preferences::setTextList(const QString &key, const QStringList &v)
{
    // Also clears the items of a longer earlier list, which would otherwise stay in the file.
    remove(key);
    m_settings.beginWriteArray(inSection(listSection, key), v.size());
    for (int i = 0; i < v.size(); ++i) {
        m_settings.setArrayIndex(i);
        m_settings.setValue(listItem, v.at(i));
    }
    m_settings.endArray();
}

void Preferences::remove(const QString &key)
{
    // Removing a name in QSettings removes everything beneath it too, so a list's size and items
    // go together.
    for (const QString &section : {textSection, integerSection, listSection})
        m_settings.remove(inSection(section, key));
}

void Preferences::sync() { m_settings.sync(); }
