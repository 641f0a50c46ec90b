#pragma once
// A periodic tick for the main thread: the first one at once, then one per period. A caller
// may rely on this: the tick only ever runs on the main thread, from the scheduler's queue
// (the worker posts, nothing more), and never after stop() or destruction, both of which
// join the worker. On the manual clock the period is measured on that clock, without a
// thread, so a scripted run ticks the same way every time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/async/task.hpp"

namespace eng {

class Scheduler;

class PeriodicTimer {
public:
    enum class Driver {
        FollowClock,  // a worker thread on the real clock, the frame loop on the manual one
        Thread,       // always a worker thread measuring real time
    };

    explicit PeriodicTimer(std::function<void()> tick, Driver driver = Driver::FollowClock);
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /// Starts, or re-arms with a new period: the next tick is at once.
    void start(int periodMilliseconds);
    void stop();
    bool running() const { return running_; }
    int periodMilliseconds() const { return period_; }

    /// Ticks handed to the scheduler so far (from any thread).
    std::uint64_t posted() const { return posted_.load(); }

private:
    void post(std::uint64_t expected);
    void runWorker(int period, std::uint64_t generation);
    static Task<> clockLoop(PeriodicTimer* self, int period, std::uint64_t generation);

    std::function<void()> tick_;
    Driver driver_;
    Scheduler& scheduler_;
    int period_ = 0;
    bool running_ = false;

    // A posted tick runs only while its generation is still the live one.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::atomic<std::uint64_t> posted_{0};

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;

    Task<> loop_;
};

}  // namespace eng
