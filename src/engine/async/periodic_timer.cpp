#include "engine/async/periodic_timer.hpp"

#include <chrono>

#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"

namespace eng {

PeriodicTimer::PeriodicTimer(std::function<void()> tick, Driver driver)
    : tick_(std::move(tick)), driver_(driver), scheduler_(scheduler()) {}

PeriodicTimer::~PeriodicTimer() { stop(); }

void PeriodicTimer::start(int periodMilliseconds) {
    stop();
    period_ = periodMilliseconds < 1 ? 1 : periodMilliseconds;
    running_ = true;
    const auto generation = ++*generation_;
    if (driver_ == Driver::FollowClock && clock().mode() == Clock::Mode::Manual) {
        loop_ = clockLoop(this, period_, generation);
        return;
    }
    stopping_ = false;
    worker_ = std::thread([this, period = period_, generation] { runWorker(period, generation); });
}

void PeriodicTimer::stop() {
    ++*generation_;  // ticks already posted are dropped when they come up
    running_ = false;
    loop_ = Task<>();
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
}

void PeriodicTimer::post(std::uint64_t expected) {
    // The generation is the one the poster ran under, not the current one: a stop() that lands
    // between the poster's check and this post must still drop the tick.
    ++posted_;
    scheduler_.post([tick = tick_, generation = std::weak_ptr(generation_), expected] {
        auto live = generation.lock();
        if (live && live->load() == expected) tick();
    });
}

void PeriodicTimer::runWorker(int period, std::uint64_t generation) {
    std::unique_lock lock(mutex_);
    auto next = std::chrono::steady_clock::now();
    while (!stopping_) {
        if (std::chrono::steady_clock::now() >= next) {
            if (generation_->load() != generation) return;
            post(generation);
            next += std::chrono::milliseconds(period);
            // After a stall, tick once and keep the rhythm rather than catching up in a burst.
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now + std::chrono::milliseconds(period);
        }
        wake_.wait_until(lock, next, [this] { return stopping_; });
    }
}

Task<> PeriodicTimer::clockLoop(PeriodicTimer* self, int period, std::uint64_t generation) {
    for (;;) {
        self->post(generation);
        const auto due = clock().nowMillis() + period;
        co_await waitUntil([due] { return clock().nowMillis() >= due; });
    }
}

}  // namespace eng
