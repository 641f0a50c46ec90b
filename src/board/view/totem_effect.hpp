#pragma once
// A small vertical bounce that runs without end while its object is enabled, to say "this one
// is waiting for you". Switched off, the picture is back at scale 1.

#include "engine/anim/tween_handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class TotemEffect : public eng::Component {
public:
    eng::Node* animationObject = nullptr;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::TweenHandle tweener_;
};

}  // namespace quorbel::qarn
