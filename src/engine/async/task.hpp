#pragma once
// Routines: C++20 coroutines that run at once to their first wait.
//
// A Task owns its coroutine. Destroying a Task that has not finished stops the routine: its
// locals are destroyed (scope guards release what they hold) and it never resumes. So a
// routine lives exactly as long as one of these owners keeps it:
//   - the routine that awaits it:      co_await loadRows(id);
//   - a component (bound routine):     startRoutine(fadeIn());   stops when the component disables
//   - nobody (free routine):           eng::spawn(pushSave());    runs to its end
// An error thrown in a routine reaches whoever awaits it; a free routine's error, or one no
// owner ever awaited, is logged. Parameters are taken by value: a reference would dangle
// across the first wait. Lambdas that are coroutines must not capture.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace eng {

namespace detail {

/// Whether a routine (the outermost coroutine of an await chain) is on the call stack now,
/// and whether its owner has stopped it while it was.
struct RoutineFlags {
    int executing = 0;
    bool cancelled = false;
};

struct PromiseBase {
    PromiseBase* parent = nullptr;  // the promise awaiting this one, if any
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool errorObserved = false;
    std::shared_ptr<RoutineFlags> flags = std::make_shared<RoutineFlags>();

    PromiseBase* root() {
        auto* p = this;
        while (p->parent) p = p->parent;
        return p;
    }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

void logUnobservedError(const std::exception_ptr& error) noexcept;
void registerDetached(std::coroutine_handle<> h);
void unregisterDetached(std::coroutine_handle<> h);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.detached) {
            if (p.error) logUnobservedError(p.error);
            unregisterDetached(h);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise;
template <class T>
struct TaskAwaiter;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    /// True while the routine is on the call stack (it is the one stopping itself).
    bool executing() const { return h_ && h_.promise().root()->flags->executing > 0; }
    std::shared_ptr<detail::RoutineFlags> flags() const { return h_ ? h_.promise().flags : nullptr; }

    /// Gives up ownership: the routine runs on and frees itself at its end.
    void detach() && {
        if (!h_) return;
        if (h_.done()) {
            release();
            return;
        }
        h_.promise().detached = true;
        detail::registerDetached(h_);
        h_ = {};
    }

    auto operator co_await() && noexcept { return detail::TaskAwaiter<T>{std::move(*this)}; }

private:
    template <class U>
    friend struct detail::TaskAwaiter;
    void release() {
        if (!h_) return;
        auto& p = h_.promise();
        if (h_.done() && p.error && !p.errorObserved) detail::logUnobservedError(p.error);
        h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {

template <class T>
struct TaskAwaiter {
    Task<T> task;
    bool await_ready() const noexcept { return task.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> outer) noexcept {
        auto& inner = task.h_.promise();
        inner.parent = &outer.promise();
        inner.continuation = outer;
    }
    T await_resume() {
        auto& p = task.h_.promise();
        p.errorObserved = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) {
            if (!p.value) throw std::logic_error("a routine ended without a value");
            return std::move(*p.value);
        }
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
};

}  // namespace detail

/// Starts a free routine: it outlives any view, so check handles after every wait.
inline void spawn(Task<> task) { std::move(task).detach(); }

}  // namespace eng
