#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy per user, so that two processes never write the same stores. The first
// start holds a lock file in the data folder and listens on a local socket named after that
// folder (so separate data folders and test sandboxes never meet), in a place no other user
// can write to (LocalPeer.h); a later start finds the lock held, asks the holder to bring its
// window to the front, and ends. The lock of a copy that crashed is taken over, and so is the
// socket it left behind. Either end speaks only to a process of the same user.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // How long a later start waits for the running copy to answer.
    static constexpr int answerWaitMs = 5000;

    enum class Claim {
        // This process is to run: it holds the lock until destroyed (or no lock can be kept in
        // the data folder at all, which is logged).
        Held,
        // Another copy runs and has been asked to come to the front: this process ends.
        HandedOver,
        // Another copy holds the lock but did not answer within answerWaitMs: this process
        // ends, and should say so.
        Unanswered,
    };

    explicit SingleInstance(const QString &dataDir, QObject *parent = nullptr);

    Claim claim();

signals:
    // A later start asked this copy to show its window.
    void frontRequested();

private:
    void listen();
    void answer();
    bool handOver();

    QString m_dataDir;
    QString m_socketName;
    QLockFile m_lock;
    QLocalServer m_server;
};
