#pragma once
// The radial timer over a chip (reboot, chest, follower, lifetime, bubble): a ring that fills
// smoothly as its timer runs, is full one second before the end, then pops and vanishes. It
// serves the timer kind its `visualiser` name pairs with ("RebootGeneratorTimerVisualiser"
// serves "RebootGeneratorTimeConsumer"). A caller may rely on this: bind() files it under the
// chip's prop for the timer service, and it shows nothing until a timer of its kind ticks.
// The fill is one tween from the share already run to full, started when the ring first sees
// its timer; the ticks after it only report the time left. Hiding the ring, or the game coming
// back to the front, ends that tween, and the ring starts a new one from the timer's own time.

#include <string>

#include "core/a_timer_visualiser.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn {

class ChipTimerOverlay : public ATimerVisualiser {
public:
    /// The ring's orders at rest and lifted with its chip; the icon behind it sits one below.
    static constexpr int DEFAULT_TIMER_ICON_SORT_ORDER = 15;
    static constexpr int ON_DRAG_TIMER_ICON_SORT_ORDER = 22;
    /// A lifetime (or totem) ring rises one step less, under the reboot family's rings.
    static constexpr int ON_DRAG_LIFE_TIMER_ICON_SORT_ORDER = 21;

    std::string visualiser;
    /// Whether it tells the info panel the time left (reboot, chest, follower).
    bool reportsProgress = false;
    /// A bubble's timer shows as the bubble itself wearing away, without a countdown ring.
    bool ringless = false;

    std::string_view className() const override { return visualiser; }
    void load(const eng::Props& props) override;
    void onEnable() override;

    /// Serves the chip's prop from now on (0 lets it go).
    void bind(std::int32_t chipPropID);
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    /// Draws the timer at once, without waiting for the next tick (a chip drawn again, the
    /// info panel opening on it); the tick itself draws through here too.
    void UpdateTimerVisualisation(const db::orm::QarnTimer& timer);
    void show() override;
    void hide() override;
    /// Lifted with its chip: drawn above the board.
    void OnDrag(bool dragged);
    /// The ring's sorting order, lifted or at rest, for this overlay's kind of timer.
    int timerIconSortOrder(bool dragged) const;
    float progress() const { return progress_; }
    /// An automatic generator with charges left: its refill clock shows no ring.
    bool CheckAutoInitGenerator() const;
    /// Shows the ring empty until the first tick brings its timer (a chip that turns into its
    /// follower wears it from the moment it is drawn); a ring already showing is left as it is.
    void SetTimerIconState();
    /// Goes at once when its chip has stopped waiting for the timer (a generator refilled
    /// during its reboot), rather than at the next tick.
    void hideIfNotWaiting();
    /// Ends the fill and the pop where they stand.
    void killTweeners();
    /// A chip under a lock shows none of its timers (only the lock's own ring, a bubble's or a
    /// fallen star's, which is never held): while held, the ticks neither draw nor report.
    void holdForLock(bool held);
    /// The ring of the lock itself (a bubble, a fallen star) rather than of the chip under it.
    bool showsItsLock() const;

private:
    /// One tween carries the ring from the share of its timer already run to full, a second
    /// before the timer is due; then the ring pops and vanishes.
    void startFill();
    void setFill(float share);
    void popAndVanish();
    void vanish();
    /// A reboot ring over a generator that has charges: nothing to wait for.
    bool showsNoReboot() const;

    eng::RadialFill* ring_ = nullptr;
    eng::SpriteRenderer* back_ = nullptr;
    db::orm::QarnTimer timer_;
    float progress_ = 0;
    bool popped_ = false;
    bool heldByLock_ = false;
    eng::TweenHandle lerp_;
    eng::TweenHandle pop_;
};

}  // namespace quorbel::qarn
