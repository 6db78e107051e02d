#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>

// Runs `work` on `pool` and hands back a future to co_await on the calling thread.
// With a pool of one thread, jobs run one after another in the order they were given.
// Keep the future in a named variable before co_await: g++ 12 destroys the temporaries of a
// co_await operand (here the lambda and its captures) twice.
template<typename Work>
auto runInPool(QThreadPool &pool, Work work) -> QFuture<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>) {
            work();
        } else {
            promise->addResult(work());
        }
        promise->finish();
    });
    return future;
}
