#pragma once
// A slow breathing pulse: from the moment its object is enabled the picture swells and eases
// back a few times, rests, and starts again, for as long as it stays enabled. A caller may rely
// on the picture standing at scale 1 whenever the pulse is switched off.

#include "engine/anim/ease.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class Breath : public eng::Component {
public:
    eng::Node* animationObject = nullptr;  // the object itself when the template names none
    float duration = 1.2f;
    float scale = 1.08f;
    eng::Ease easeScale = eng::Ease::InOutSine;
    float pauseAnimate = 1.5f;
    int repeatAnimate = 1;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::TweenHandle changeOfSizeSequence_;
};

}  // namespace quorbel::qarn
