#pragma once
// The pointing finger of a lit interface element. It taps toward its element in a loop that
// starts from its first frame whenever it shows, and destroys itself when a step ends (the next
// step's light creates a new one).

#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::tutorial {

class TutorialAnimationPointerComponent : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    eng::Handle<eng::Node> finger_, ring_;
    eng::TweenHandle loop_;
    eng::Connection destroyOnStepEnd_;
    std::string fingerPath_ = "Finger", ringPath_ = "Ring";
};

}  // namespace quorbel::qarn::tutorial
