#pragma once
// A flickering glow: while its object is enabled the glow fades in, throbs a few times with a
// swirl of sparks, fades down and rests, over and over. It is hidden until its first fade has
// begun, so it never flashes at full strength on the frame it is switched on.

#include "engine/anim/ease.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class Lightning : public eng::Component {
public:
    eng::Node* animationObject = nullptr;
    eng::SpriteRenderer* MyRenderer = nullptr;
    eng::ParticleSystem* VortexEffect = nullptr;
    float pauseAnimate = 1.0f;
    eng::Ease easeScale = eng::Ease::InOutSine;
    float scale = 1.15f;
    float durationScale = 0.5f;
    float fade = 0.35f;
    float durationFade = 0.4f;
    int repeatScaleAnimate = 6;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void startVortex();

    eng::TweenHandle fadeSequence_, vortexStop_;
};

}  // namespace quorbel::qarn
