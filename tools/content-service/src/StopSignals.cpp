/*
 * Blocks SIGINT and SIGTERM so that they stay pending until the thread from `watch` collects one
 * with sigwait and runs `stop`, an ordinary thread context where locks and joins are allowed.
 */
#include "StopSignals.h"

#ifdef _WIN32

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;
void StopSignals::watch(std::function<void()>) {}
void StopSignals::end() {}

#else

#include <pthread.h>

StopSignals::StopSignals()
{
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    // A client that hangs up mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void StopSignals::watch(std::function<void()> stop)
{
    waiter_ = std::thread([this, stop = std::move(stop)] {
        int signal = 0;
        sigwait(&signals_, &signal);
        stop();
    });
}

StopSignals::~StopSignals() { end(); }

void StopSignals::end()
{
    if (!waiter_.joinable())
        return;
    // The signal goes to the waiter alone, so `stop` runs on this path too.
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
}

#endif
