#pragma once
// The reboot timer of a card table: the timer icon with a ring that fills as the rest runs out
// and the rest as "mm:ss" beneath it, redrawn on every tick of the building's timer. It pops in
// with its animator's "show" clip when it is shown and pops out with "hide"; the hide's callback
// runs once, at the clip's end, or at once when the timer cannot play it (not on screen, or
// switched off on the way out). It stays bound while the map is hidden (the tick goes on), and
// lets go of its prop only when destroyed, so a rebuilt view takes over.

#include <functional>
#include <string_view>

#include "core/a_timer_visualiser.hpp"
#include "engine/anim/animation_event_receiver.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace eng {
class Animator;
}

namespace quorbel::qarn::map {

class BuildingTimerVisualiser : public ATimerVisualiser, public eng::AnimationEventReceiver {
public:
    static constexpr const char* ANIMATOR = "map/building_timer";

    std::string_view className() const override { return "BuildingTimerVisualiser"; }
    /// Makes the ring, the time label and the animator (once), on the timer icon's node.
    void Build();
    void Bind(std::int32_t buildingPropId);
    void show() override;
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    /// The ring and the time as the timer stands now.
    void Draw(const db::orm::QarnTimer& timer);
    /// The timer service's hide at completion: the building view decides what shows next.
    void hide() override {}
    /// Pops the timer out, then runs onComplete; without an animator nothing happens.
    void Hide(std::function<void()> onComplete);
    void onAnimationEvent(std::string_view name) override;
    float fill() const;
    const eng::Label* timerText() const { return _timerText.get(); }
    bool visible() const { return isVisible; }

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Animator* animator() const;
    void EndAnimationHide();

    eng::Handle<eng::RadialFill> _timerImage;
    eng::Handle<eng::Label> _timerText;
    std::function<void()> _onComplete;
};

}  // namespace quorbel::qarn::map
