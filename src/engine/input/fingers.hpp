#pragma once
// The finger library: per-finger events for the world, fed by Input once a frame. Within a
// frame it reports finger by finger, in this order: tap, swipe, down, update (every frame a
// finger exists, including the one it lifts in), up. A release within the tap threshold
// (seconds) is a tap when it moved less than the swipe threshold (scaled pixels), else a
// swipe; a longer press is neither. Switching the library off, or holding a Lock, releases
// the live fingers (an up without tap or swipe) and ignores new ones.

#include <vector>

#include "engine/input/finger.hpp"
#include "engine/signals/signal.hpp"

namespace eng {

struct FingerTapSignal : Signal<FingerTapSignal, Finger> {};
struct FingerSwipeSignal : Signal<FingerSwipeSignal, Finger> {};
struct FingerDownSignal : Signal<FingerDownSignal, Finger> {};
struct FingerUpdateSignal : Signal<FingerUpdateSignal, Finger> {};
struct FingerUpSignal : Signal<FingerUpSignal, Finger> {};

class Fingers {
public:
    float tapThreshold = 0.2f;   // seconds
    float swipeThreshold = 100;  // scaled pixels
    static constexpr float kReferenceDpi = 200;

    /// Pixels to the thresholds' scaled pixels (reference density / screen density).
    float scalingFactor() const;

    bool enabled() const { return enabled_ && locks_ == 0; }
    void setEnabled(bool on);

    /// Holds the library off for its lifetime; fingers return when the last lock goes.
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };

    /// Fingers on the screen now, by index.
    const std::vector<Finger>& live() const { return fingers_; }
    const Finger* find(int index) const;

    // Fed by Input.
    void press(int index, glm::vec2 screen, bool overUi);
    void move(int index, glm::vec2 screen);
    void release(int index, glm::vec2 screen);
    void cancel(int index);
    /// Classifies releases and reports the frame's events; `dt` ages the fingers.
    void frame(float dt);

private:
    Finger* findMutable(int index);
    void releaseAll();

    std::vector<Finger> fingers_;
    bool enabled_ = true;
    int locks_ = 0;
};

Fingers& fingers();  // the current context's finger library

}  // namespace eng
