#pragma once
// The glitter on a chip that came back from the storehouse: switched on, it sparkles for four
// seconds, then lets its last sparks fade and switches itself off. Switched off early, the
// sparks vanish at once.

#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class AfterStorehouseDropEffect : public eng::Component {
public:
    float duration = 4.0f;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::ParticleSystem* effect_ = nullptr;
    eng::TweenHandle end_;
};

}  // namespace quorbel::qarn
