#pragma once
// An owner of one tween, as a Connection owns a subscription: destroying or reassigning it
// kills the tween (without onComplete); release() lets the tween run on unowned.

#include <utility>

#include "engine/anim/tween.hpp"

namespace eng {

/// Owns a tween for its own lifetime: destroying or reassigning it kills the tween. For views
/// that must stop their animation when they go.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween t) : tween_(std::move(t)) {}  // NOLINT(google-explicit-constructor)
    TweenHandle(TweenHandle&& o) noexcept : tween_(std::exchange(o.tween_, {})) {}
    TweenHandle& operator=(TweenHandle&& o) noexcept {
        if (this != &o) {
            tween_.kill();
            tween_ = std::exchange(o.tween_, {});
        }
        return *this;
    }
    TweenHandle(const TweenHandle&) = delete;
    TweenHandle& operator=(const TweenHandle&) = delete;
    ~TweenHandle() { tween_.kill(); }

    Tween& operator*() { return tween_; }
    Tween* operator->() { return &tween_; }
    bool active() const { return tween_.active(); }
    void reset() {
        tween_.kill();
        tween_ = {};
    }
    /// Lets the tween run on unowned.
    Tween release() { return std::exchange(tween_, {}); }

private:
    Tween tween_;
};

}  // namespace eng
