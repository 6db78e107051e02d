#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy per user, so that two processes never write the same stores. The first
// start holds a lock file in the data folder and listens on a local socket named after that
// folder (so separate users and test sandboxes never meet); a later start finds the lock
// held, asks the holder to bring its window to the front, and ends. The lock of a copy that
// crashed is taken over, and so is the socket it left behind.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);

    // True when this process is to run: it holds the lock until destroyed (or no lock can be
    // kept in the data folder at all, which is logged). False when another copy runs; it has
    // been asked to come to the front, and this process should end.
    bool claim();

signals:
    // A later start asked this copy to show its window.
    void frontRequested();

private:
    void listen();
    void handOver();

    QString m_dataDir;
    QString m_socketName;
    QLockFile m_lock;
    QLocalServer m_server;
};
