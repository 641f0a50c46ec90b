#pragma once
// The main-thread scheduler: resumes waiting routines once per frame, first-in first-out.
// A routine that starts waiting while the queue is being drained waits until the next frame.
// Other threads may only post() plain callbacks, which run at the start of the next drain.

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/async/task.hpp"

namespace eng {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// When a waiting routine may resume: every frame's drain asks again until true.
    using Ready = std::function<bool()>;

    /// Queues `h` (a suspended coroutine whose promise is `leaf`) until `ready` holds.
    /// `alive` reads false once the waiting awaiter is gone (its routine was stopped).
    void enqueue(std::coroutine_handle<> h, detail::PromiseBase* leaf, std::weak_ptr<void> alive, Ready ready,
                 bool endOfFrame = false);

    /// Thread-safe: runs `fn` on the main thread at the next drain.
    void post(std::function<void()> fn);

    /// Resumes the routines that wait for the next frame (after update, before late update).
    void drain();
    /// Resumes the routines that wait for the end of the frame (after drawing).
    void drainEndOfFrame();

    /// A routine whose owner stopped it while it ran: destroyed at the next drain.
    void destroyLater(Task<> task);

    void registerDetached(std::coroutine_handle<> h) { detached_.insert(h.address()); }
    void unregisterDetached(std::coroutine_handle<> h) { detached_.erase(h.address()); }
    std::size_t waitingCount() const { return waiting_.size() + endOfFrame_.size(); }

private:
    struct Entry {
        std::coroutine_handle<> handle;
        detail::PromiseBase* leaf;
        std::weak_ptr<void> alive;
        Ready ready;
    };
    void drainList(std::vector<Entry> current, std::vector<Entry>& list);
    void sweep();

    std::vector<Entry> waiting_, endOfFrame_;
    std::vector<Task<>> graveyard_;
    std::unordered_set<void*> detached_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

Scheduler& scheduler();  // the current context's scheduler

namespace detail {

/// Suspends the calling routine until the scheduler finds `ready` true.
struct WaitAwaiter {
    Scheduler::Ready ready;
    bool endOfFrame = false;
    std::shared_ptr<char> alive = std::make_shared<char>();

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        scheduler().enqueue(h, &h.promise(), alive, std::move(ready), endOfFrame);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Waits for the next frame.
detail::WaitAwaiter nextFrame();
/// Waits for the end of this frame, after drawing.
detail::WaitAwaiter endOfFrame();
/// Waits `seconds` of scaled game time (at least one frame).
detail::WaitAwaiter delay(double seconds);
/// Waits `seconds` of unscaled time.
detail::WaitAwaiter delayRealtime(double seconds);
/// Waits until `condition` holds, checked once per frame (at the earliest next frame).
detail::WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace eng
