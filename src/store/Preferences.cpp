/*
 * Loads an INI file into a map of typed values once, then answers reads from that map. Setters and
 * remove() go through set(), which changes the map, marks it unsaved and, unless the write may
 * wait, starts a timer. When it fires, writeSnapshot() hands a copy of the map to the worker
 * thread, where writeFile() rebuilds the whole file. Jobs share only a counter with the object, by
 * which an outdated job recognises itself.
 */
#include "Preferences.h"

#include <QSettings>

namespace {
// The INI format keeps no types, so each type has a section of its own.
const QString textSection = QStringLiteral("text");
const QString integerSection = QStringLiteral("integer");
const QString listSection = QStringLiteral("textList");
const QString listItem = QStringLiteral("item");

QString inSection(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }

template<typename T, typename Values>
std::optional<T> typedValue(const Values &values, const QString &key)
{
    const auto it = values.constFind(key);
    if (it == values.cend())
        return std::nullopt;
    const T *value = std::get_if<T>(&*it);
    return value ? std::optional(*value) : std::nullopt;
}
} // namespace

// Read once, at start: the file is small, and the first screens need what it holds.
Preferences::Preferences(QString dataDir) : m_path(dataDir + QStringLiteral("/preferences.ini"))
{
    m_worker->setMaxThreadCount(1);
    m_saveSoon.setSingleShot(true);
    // Fires once control is back in the event loop, so ten setters called in a row lead to one
    // snapshot.
    m_saveSoon.setInterval(0);
    QObject::connect(&m_saveSoon, &QTimer::timeout, [this] { writeSnapshot(); });

    QSettings file(m_path, QSettings::IniFormat);
    file.beginGroup(textSection);
    for (const QString &key : file.childKeys())
        m_values.insert(key, file.value(key).toString());
    file.endGroup();
    file.beginGroup(integerSection);
    for (const QString &key : file.childKeys()) {
        bool ok = false;
        // INI values come back as text: "12" is stored as 12, while "12x" leaves ok false, so the
        // key counts as missing and the next snapshot leaves it out of the file.
        const int v = file.value(key).toString().toInt(&ok);
        if (ok)
            m_values.insert(key, v);
    }
    file.endGroup();
    file.beginGroup(listSection);
    for (const QString &key : file.childGroups()) {
        if (!file.contains(key + QStringLiteral("/size")))
            continue;
        QStringList list;
        const int size = file.beginReadArray(key);
        for (int i = 0; i < size; ++i) {
            file.setArrayIndex(i);
            list.append(file.value(listItem).toString());
        }
        file.endArray();
        m_values.insert(key, list);
    }
    file.endGroup();
}

Preferences::~Preferences()
{
    // A pending timer dies with the object, so the last changes are queued here, before the wait.
    if (m_unsaved)
        writeSnapshot();
    m_worker->waitForDone();
}

std::optional<QString> Preferences::text(const QString &key) const { return typedValue<QString>(m_values, key); }

std::optional<int> Preferences::integer(const QString &key) const { return typedValue<int>(m_values, key); }

std::optional<QStringList> Preferences::textList(const QString &key) const
{
    return typedValue<QStringList>(m_values, key);
}

void Preferences::setText(const QString &key, const QString &v, Disk when) { set(key, v, when); }

void Preferences::setInteger(const QString &key, int v, Disk when) { set(key, v, when); }

void Preferences::setTextList(const QString &key, const QStringList &v, Disk when) { set(key, v, when); }

void Preferences::remove(const QString &key) { set(key, std::nullopt, Disk::Soon); }

void Preferences::save()
{
    if (m_unsaved)
        m_saveSoon.start();
}

void Preferences::set(const QString &key, std::optional<Value> value, Disk when)
{
    const auto it = m_values.constFind(key);
    // Removing an absent key changes nothing. Values of different types never compare equal, so
    // setting the integer 1 over the text "1" is a change.
    const bool unchanged = value ? (it != m_values.cend() && *it == *value) : it == m_values.cend();
    if (!unchanged) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
        m_unsaved = true;
    }
    // Also done for an unchanged value, because earlier Disk::Later writes may still be waiting.
    if (when == Disk::Soon)
        save();
}

void Preferences::writeSnapshot()
{
    m_saveSoon.stop();
    m_unsaved = false;
    const quint64 snapshot = ++*m_latestSnapshot;
    // With snapshots 4 and 5 both queued, job 4 reads 5 from the counter and leaves the file to
    // job 5. The job captures copies, not the object, so later changes to the map cannot reach it.
    m_worker->start([latest = m_latestSnapshot, snapshot, path = m_path, values = m_values] {
        if (snapshot == latest->load())
            writeFile(path, values);
    });
}

void Preferences::writeFile(const QString &path, const Values &values)
{
    QSettings file(path, QSettings::IniFormat);
    // Starting from nothing drops removed keys, and the old entry of a key that has changed its
    // type and so its section.
    file.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (const auto *text = std::get_if<QString>(&*it)) {
            file.setValue(inSection(textSection, it.key()), *text);
        } else if (const int *number = std::get_if<int>(&*it)) {
            file.setValue(inSection(integerSection, it.key()), *number);
        } else {
            const auto &list = std::get<QStringList>(*it);
            file.beginWriteArray(inSection(listSection, it.key()), int(list.size()));
            for (int i = 0; i < list.size(); ++i) {
                file.setArrayIndex(i);
                file.setValue(listItem, list.at(i));
            }
            file.endArray();
        }
    }
    file.sync();
}
