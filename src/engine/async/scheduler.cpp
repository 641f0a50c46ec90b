/*
 * Keeps suspended coroutines in two queues and resumes them from the two drains once their
 * condition holds. The wait functions at the end build awaiters that enter a queue through
 * enqueue(); a drain moves its queue out and passes it to drainList(), which puts entries that are
 * not ready back for the next one. Routines stopped by their owner wait in the graveyard and are
 * destroyed outside the resume loop. The mutex covers posted_ alone, so the rest belongs to the
 * main thread.
 */
#include "engine/async/scheduler.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace detail {

void logUnobservedError(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        logCurrentException("routine failed");
    }
}

void registerDetached(std::coroutine_handle<> h) { scheduler().registerDetached(h); }
void unregisterDetached(std::coroutine_handle<> h) {
    if (Context::exists()) scheduler().unregisterDetached(h);
}

}  // namespace detail

Scheduler::~Scheduler() {
    // Free routines still waiting at shutdown are destroyed without resuming.
    graveyard_.clear();
    // Destroying a frame runs the destructors of its locals; with the set moved out, a change they
    // make to detached_ cannot disturb this loop.
    auto detached = std::move(detached_);
    for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
}

void Scheduler::enqueue(std::coroutine_handle<> h, detail::PromiseBase* leaf, std::weak_ptr<void> alive, Ready ready,
                        bool endOfFrame) {
    (endOfFrame ? endOfFrame_ : waiting_).push_back({h, leaf, std::move(alive), std::move(ready)});
}

void Scheduler::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Scheduler::destroyLater(Task<> task) {
    if (auto flags = task.flags()) flags->cancelled = true;
    graveyard_.push_back(std::move(task));
}

void Scheduler::sweep() { graveyard_.clear(); }

void Scheduler::drain() {
    sweep();
    // Taken before the posted callbacks run: a routine they start waits for the next frame.
    auto current = std::move(waiting_);
    waiting_.clear();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postMutex_);
        posted.swap(posted_);
    }
    // The mutex is released by now, so a callback may call post() itself; what it posts runs at
    // the next drain.
    for (auto& fn : posted) fn();
    drainList(std::move(current), waiting_);
    sweep();
}

void Scheduler::drainEndOfFrame() {
    auto current = std::move(endOfFrame_);
    endOfFrame_.clear();
    drainList(std::move(current), endOfFrame_);
    sweep();
}

void Scheduler::drainList(std::vector<Entry> current, std::vector<Entry>& list) {
    // Entries queued while draining land in `list` and wait for the next drain.
    std::size_t i = 0;
    // With three entries, a throw while resuming entry 1 keeps only entry 2, as i has already
    // moved on; a throw from ready() keeps the asking entry too.
    struct Requeue {  // if a resumed routine throws past us, keep the entries not yet visited
        std::vector<Entry>& current;
        std::vector<Entry>& list;
        std::size_t& i;
        ~Requeue() {
            if (i < current.size())
                list.insert(list.begin(), std::make_move_iterator(current.begin() + static_cast<long>(i)),
                            std::make_move_iterator(current.end()));
        }
    } requeue{current, list, i};
    for (; i < current.size();) {
        auto& e = current[i];
        // This comes before any use of e.leaf: once the awaiter is gone, the promise may be gone
        // with its frame.
        if (e.alive.expired()) {
            ++i;
            continue;
        }
        auto flags = e.leaf->root()->flags;
        // A routine handed to destroyLater() during this drain keeps its frame until the sweep, so
        // its awaiter can still be alive here.
        if (flags->cancelled) {
            ++i;
            continue;
        }
        if (!e.ready()) {
            list.push_back(std::move(e));
            ++i;
            continue;
        }
        auto handle = e.handle;
        ++i;
        // Counted on the root's flags, which Task::executing() reads. Done shares ownership of
        // them, so the decrement is valid even when the resume destroys the frame, as the end of a
        // detached routine does.
        ++flags->executing;
        struct Done {
            std::shared_ptr<detail::RoutineFlags> f;
            ~Done() { --f->executing; }
        } done{flags};
        handle.resume();
    }
}

detail::WaitAwaiter nextFrame() {
    return {[] { return true; }};
}

detail::WaitAwaiter endOfFrame() {
    return {[] { return true; }, true};
}

detail::WaitAwaiter delay(double seconds) {
    // Fixed at the call: delay(0.5) at time 10 gives 10.5, so with frames at 10.4 and 10.6 the
    // routine resumes at 10.6.
    const double until = clock().time() + seconds;
    return {[until] { return clock().time() >= until; }};
}

detail::WaitAwaiter delayRealtime(double seconds) {
    const double until = clock().unscaledTime() + seconds;
    return {[until] { return clock().unscaledTime() >= until; }};
}

detail::WaitAwaiter waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace eng
