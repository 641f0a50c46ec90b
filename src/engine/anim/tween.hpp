#pragma once
// A reference to a running tween, returned by every eng::tween function and chained to set it
// up: tween::move(node, {0, 100}, 0.3f).setEase(Ease::OutBack).onComplete([] { ... });
// The Tweens service owns the tween, so it outlives whoever made it; a Tween reads as
// inactive once the tween has ended, and every call on it is then harmless. Holding a Tween
// keeps only its state, never its target, alive. A tween ends silently (no callbacks) when
// the node or component it animates is destroyed.

#include <functional>
#include <memory>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween_core.hpp"
#include "engine/async/scheduler.hpp"

namespace eng {

class Trackable;

namespace detail {
/// Awaits a tween's end; resumes with true if it completed, false if it was killed or orphaned.
struct TweenAwaiter : WaitAwaiter {
    std::shared_ptr<TweenCore> core;
    bool await_ready() const noexcept { return !core || core->ended; }
    bool await_resume() const noexcept { return core && core->completed; }
};
}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    /// `count` cycles in all; -1 loops for ever (until killed or completed).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Follows unscaled time: runs on while the game is paused by time scale.
    Tween& setUnscaled(bool unscaled = true);
    Tween& setSpeed(float factor);
    /// The end value is an offset from the value at the start.
    Tween& setRelative(bool relative = true);
    /// Ends silently when `owner` is destroyed (value tweens and sequences have no target).
    Tween& link(const Trackable& owner);
    /// Kills the other tweens that drive the same property of the same target.
    Tween& exclusive();

    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    /// Runs once when the tween ends for any reason other than a destroyed target.
    Tween& onKill(std::function<void()> fn);

    bool active() const;
    bool completed() const;
    float elapsed() const;
    /// Delay plus every loop; infinite for endless loops.
    float duration() const;
    void pause();
    void play();
    /// Stops where it stands, without onComplete.
    void kill();
    /// Jumps to the end and runs onComplete.
    void complete();

    /// co_await tween.finished(): true when it completed, false when killed or orphaned.
    detail::TweenAwaiter finished() const;

    std::shared_ptr<detail::TweenCore> core() const { return core_; }

private:
    template <class F>
    Tween& with(F&& f);
    std::shared_ptr<detail::TweenCore> core_;  // keeps the state readable; the service keeps it running
};

}  // namespace eng
