#pragma once
// The state of one tween, shared by the Tweens service (or the sequence that holds it) and the
// Tween references handed out. Internal to the tween code: callers use Tween and eng::tween.
// A tween is a pure function of its elapsed time: goTo(t) applies the value at t and runs
// every callback crossed on the way, so sequences can drive their children the same way.

#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/ease.hpp"

namespace eng {

enum class LoopType { Restart, Yoyo };

namespace detail {

/// What a tween drives on its target, so that `exclusive()` can stop a rival.
enum class TweenChannel { None, Position, Scale, Rotation, Color };

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    float delay = 0;
    int loops = 1;  // below 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool paused = false;
    float speed = 1;
    bool nested = false;  // driven by a sequence, not by the service
    std::weak_ptr<void> life;
    bool linked = false;
    const void* targetKey = nullptr;
    TweenChannel channel = TweenChannel::None;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    double elapsed = 0;  // since creation, delay included
    bool completed = false;
    bool ended = false;  // completed, killed or orphaned: nothing more happens

    virtual double cycleDuration() const = 0;
    double totalDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + cycleDuration() * loops;
    }
    bool targetGone() const { return linked && life.expired(); }

    /// Moves to `time` since creation, applying the value and running the callbacks crossed.
    void goTo(double time);
    /// Jumps to the end (an endless tween ends its current cycle), running the callbacks crossed.
    void complete();
    /// Ends where it stands: onKill runs, onComplete does not.
    void kill();
    /// Ends without any callback (its target is gone).
    void drop();
    /// Lets go of callbacks and parts once ended, so captures of the tween itself do not leak.
    virtual void releaseAll();

    /// For a sequence restarting a loop: back to before the start, values untouched.
    void resetPlayback();
    /// For a sequence restarting a loop: shows the value at the start again.
    void showStart() {
        if (captured_) render(0, true);
    }
    /// For a sequence playing backwards over a finished child: lets it be driven again.
    void reopen() {
        if (completed) completed = ended = false;
    }

protected:
    /// Reads the target's start value; called once, when the delay is over.
    virtual void capture() {}
    /// Applies the value at `cycleTime` in [0, cycleDuration()].
    virtual void render(double cycleTime, bool forward) = 0;
    /// A loop restarts (sequences re-arm their children).
    virtual void rewind() {}
    Ease effectiveEase(Ease fallback) const { return ease == Ease::Unset ? fallback : ease; }
    void call(const std::function<void()>& fn);

private:
    void renderCycleEnd(int cycle, double cd);
    void finish();

    bool begun_ = false;
    bool captured_ = false;
    int cycle_ = 0;
};

}  // namespace detail
}  // namespace eng
