#pragma once
// A sequence's state: children placed at times on one line, and callbacks at times. Playing
// forward, callbacks fire as their time is passed; playing backwards (yoyo) too. Internal to
// the tween code: callers use Sequence.

#include <memory>
#include <vector>

#include "engine/anim/tween_core.hpp"

namespace eng::detail {

class SequenceCore final : public TweenCore {
public:
    /// A tween or a callback placed at a time.
    struct Part {
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> fn;
    };

    /// Places `tween` at `start`; the line grows to hold it.
    void insert(double start, std::shared_ptr<TweenCore> tween);
    void insertCallback(double at, std::function<void()> fn);
    void extendTo(double end) {
        if (end > length_) length_ = end;
    }
    double length() const { return length_; }
    double lastStart() const { return lastStart_; }

    double cycleDuration() const override { return length_; }

protected:
    void render(double cycleTime, bool forward) override;
    void rewind() override;

private:
    void releaseAll() override;
    void place(Part part);

    std::vector<Part> parts_;  // in time order; parts at the same time in the order added
    double length_ = 0;
    double lastStart_ = 0;
    double at_ = -1;  // the last time rendered; below 0 before the first
};

}  // namespace eng::detail
