#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <variant>

// The per-user store of plain settings (resume slot, watched episodes, window size): typed
// values in an INI file in the data folder. Each key holds one type; reading it as another
// type, like reading a missing key, gives no value.
//
// The values live in memory and are read back at once. The disk gets a snapshot of them
// from a worker thread, so that the UI thread never waits for it: one snapshot for all that
// was written in one turn of the event loop, and a last one on destruction.
class Preferences
{
public:
    explicit Preferences(QString dataDir);
    ~Preferences(); // what was written is on disk before it returns

    std::optional<QString> text(const QString &key) const;
    std::optional<int> integer(const QString &key) const;
    std::optional<QStringList> textList(const QString &key) const;

    // When a write goes to disk: at the end of this turn of the event loop, or with the next
    // snapshot that goes (a save(), another write, the destructor), for a value that changes
    // several times a second and may lag on disk.
    enum class Disk { Soon, Later };

    // Writing a key replaces whatever type it held before.
    void setText(const QString &key, const QString &v, Disk when = Disk::Soon);
    void setInteger(const QString &key, int v, Disk when = Disk::Soon);
    void setTextList(const QString &key, const QStringList &v, Disk when = Disk::Soon);
    void remove(const QString &key);
    // Sends what was left for later to disk, at the end of this turn of the event loop.
    void save();

private:
    using Value = std::variant<QString, int, QStringList>;
    using Values = QMap<QString, Value>;

    void set(const QString &key, std::optional<Value> value, Disk when);
    void writeSnapshot();
    static void writeFile(const QString &path, const Values &values);

    QString m_path;
    Values m_values;
    bool m_unsaved = false; // values changed since the last snapshot
    QTimer m_saveSoon;
    // One worker thread: snapshots land in order, and one queued behind another makes the
    // earlier one needless, so it skips itself.
    std::unique_ptr<QThreadPool> m_worker = std::make_unique<QThreadPool>();
    std::shared_ptr<std::atomic<quint64>> m_latestSnapshot = std::make_shared<std::atomic<quint64>>(0);
};
