#pragma once

#include <functional>
#include <thread>

#ifndef _WIN32
#include <csignal>
#endif

// SIGINT and SIGTERM stop the server: one thread takes them and calls `stop`. Made before any
// other thread exists, so that every thread inherits the blocked signals. On Windows there is
// nothing to take: Ctrl+C in a console ends the process, and the tests end it outright.
class StopSignals
{
public:
    StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;
    ~StopSignals();
    // Starts the thread that waits for a signal.
    void watch(std::function<void()> stop);
    // Wakes the thread (when the server ended by itself) and joins it: before what `stop`
    // uses goes.
    void end();

private:
#ifndef _WIN32
    sigset_t signals_;
    std::thread waiter_;
#endif
};
