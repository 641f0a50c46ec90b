#pragma once
// The endless wobble of a bubble's shell. The shell's own scale is taken once, when the object
// is made, and every showing starts from it; the wobble stops when the shell is switched off.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/anim/tween_handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class BubbleEffect : public eng::Component {
public:
    void SetSrcScale();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::optional<glm::vec2> srcScale_;
    eng::TweenHandle tweener_;
};

}  // namespace quorbel::qarn
