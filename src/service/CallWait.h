#pragma once

#include <QObject>

#include <coroutine>
#include <utility>

// What a call in flight waits on: its answer's end (`finish`, reached through a queued
// connection, so the call never runs inside the toolkit's own signal) or its client's end
// (`finish` called directly by the client, which resumes the call there and then). A child of
// the client while it waits, so the client can end every wait before its own members go; on
// the call's frame, so it goes with the call, and a wake-up still queued for it goes with it.
class CallWait : public QObject
{
    Q_OBJECT
public:
    // Named before it joins the client, so that what watches the client's children sees the name.
    CallWait(QObject *client, const char *name)
    {
        setObjectName(QLatin1StringView(name));
        setParent(client);
    }

    // `co_await wait.finished()`
    auto finished()
    {
        struct Awaiter {
            CallWait &wait;
            bool await_ready() const noexcept { return wait.m_finished; }
            void await_suspend(std::coroutine_handle<> waiting) noexcept { wait.m_waiting = waiting; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    void finish()
    {
        m_finished = true;
        if (auto waiting = std::exchange(m_waiting, {}))
            waiting.resume();
    }

private:
    bool m_finished = false;
    std::coroutine_handle<> m_waiting;
};
