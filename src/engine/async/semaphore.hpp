#pragma once
// A single-slot asynchronous semaphore. `co_await sem.acquire()` yields a Permit that holds
// the slot until it is destroyed, so a routine that is stopped while holding it, or while it
// waits for it, gives it back. Waiters get the slot in the order they asked, each resumed at
// the next frame's drain.

#include <coroutine>
#include <deque>
#include <memory>

#include "engine/async/scheduler.hpp"

namespace eng {

namespace detail {

struct SemaphoreState {
    struct Waiter {
        std::weak_ptr<char> alive;
        std::shared_ptr<bool> granted;
    };
    bool taken = false;
    std::deque<Waiter> waiters;

    /// Hands the slot to the oldest waiter still waiting, or frees it.
    void release() {
        while (!waiters.empty()) {
            auto w = std::move(waiters.front());
            waiters.pop_front();
            if (w.alive.expired()) continue;
            *w.granted = true;  // stays taken: ownership passes to that waiter
            return;
        }
        taken = false;
    }
};

}  // namespace detail

class AsyncSemaphore {
public:
    class Permit {
    public:
        Permit() = default;
        explicit Permit(std::weak_ptr<detail::SemaphoreState> s) : state_(std::move(s)) {}
        Permit(Permit&& o) noexcept : state_(std::exchange(o.state_, {})) {}
        Permit& operator=(Permit&& o) noexcept {
            if (this != &o) {
                release();
                state_ = std::exchange(o.state_, {});
            }
            return *this;
        }
        Permit(const Permit&) = delete;
        Permit& operator=(const Permit&) = delete;
        ~Permit() { release(); }

        void release() {
            if (auto s = state_.lock()) s->release();
            state_.reset();
        }
        explicit operator bool() const { return !state_.expired(); }

    private:
        std::weak_ptr<detail::SemaphoreState> state_;
    };

    AsyncSemaphore() = default;
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    bool busy() const { return state_->taken; }

    /// Takes the slot now if it is free; an empty Permit otherwise.
    Permit tryAcquire() {
        if (state_->taken) return {};
        state_->taken = true;
        return Permit(state_);
    }

    /// Awaitable: resumes with a Permit once the slot is this caller's.
    auto acquire();

private:
    std::shared_ptr<detail::SemaphoreState> state_ = std::make_shared<detail::SemaphoreState>();
};

namespace detail {

struct AcquireAwaiter {
    std::weak_ptr<SemaphoreState> state;
    std::shared_ptr<char> alive = std::make_shared<char>();
    std::shared_ptr<bool> granted = std::make_shared<bool>(false);
    bool handedOver = false;

    explicit AcquireAwaiter(std::weak_ptr<SemaphoreState> s) : state(std::move(s)) {}
    AcquireAwaiter(AcquireAwaiter&&) = default;
    AcquireAwaiter(const AcquireAwaiter&) = delete;
    ~AcquireAwaiter() {
        // Stopped after the slot was passed on but before resuming: give it back.
        if (granted && *granted && !handedOver)
            if (auto s = state.lock()) s->release();
    }
    bool await_ready() {
        auto s = state.lock();
        if (s->taken) return false;
        s->taken = true;
        *granted = true;
        return true;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        state.lock()->waiters.push_back({alive, granted});
        scheduler().enqueue(h, &h.promise(), alive, [g = granted] { return *g; });
    }
    AsyncSemaphore::Permit await_resume() {
        handedOver = true;
        return AsyncSemaphore::Permit(state);
    }
};

}  // namespace detail

inline auto AsyncSemaphore::acquire() { return detail::AcquireAwaiter{state_}; }

}  // namespace eng
