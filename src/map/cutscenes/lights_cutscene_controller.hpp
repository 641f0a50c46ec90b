#pragma once
// Night and day over the map during a cutscene: a veil over the map's camera view that a
// timeline darkens to the night colour and clears to the day colour, with the lamps' glows shown
// through it as strongly as the night is deep. A new change stops the running one; the veil
// starts clear.

#include <string>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn::map {

class LightsCutsceneController : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Color nighColorSetting{0.05f, 0.08f, 0.25f, 0.6f};
    eng::Color dayColorSetting{0.05f, 0.08f, 0.25f, 0};
    float toDaySwitchDuration = 1.2f, toNighSwitchDuration = 1.5f;
    std::string toDaySignal = "toDay", toNightSignal = "toNight";

    void load(const eng::Props& props) override;
    void ToDay();
    void ToNight();
    void ToColor(eng::Color color, float duration);
    eng::Color overlayColor() const;
    void onAnimationEvent(std::string_view name) override;

protected:
    void onCreate() override;
    void onDisable() override;
    void onUpdate(float dt) override;

private:
    eng::Handle<eng::Image> daytimeOverlayImage_;
    eng::Handle<eng::Node> masksContainer_;
    std::string masksName_ = "LampGlows";
    eng::Event<> _onToDayEvent, _onToNightEvent;
    eng::Tween _colorTweener;
};

}  // namespace quorbel::qarn::map
