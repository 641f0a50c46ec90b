#pragma once
// The pointing finger over the pocket: five seconds after the pocket shows, and then after every
// four-second pause, it taps at the pocket once, as long as the pocket holds a chip and nothing
// else asks for the player's eye (a popup shown or waiting, a tutorial finger on the board).

#include <glm/vec2.hpp>

#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class PocketCircleEffect : public eng::Component {
public:
    float startDelay = 5.0f;
    float pauseDelay = 4.0f;
    /// The length of one tap of the finger.
    float fingerSeconds = 1.6f;

    void load(const eng::Props& props) override;
    /// Whether the finger may show now.
    static bool FingerAllowed();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void showFinger();
    void hideFinger();

    eng::Node* finger_ = nullptr;
    glm::vec2 rest_{0, 0};
    eng::TweenHandle sequence_, tap_;
};

}  // namespace quorbel::qarn
