/*
 * Picks the node to bounce in load, then runs an endless punch tween on it from enable to disable.
 */
#include "board/view/totem_effect.hpp"

#include <string>

#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void TotemEffect::load(const eng::Props& props) {
    const auto target = props.get<std::string>("animationObject", "");
    animationObject = target.empty() ? &node() : node().find(target);
    if (!animationObject) props.fail("animationObject", "names no child");
}

void TotemEffect::onEnable() {
    if (!animationObject) return;
    // The old tween ends first, so it cannot write over the scale of 1 from which the new punch
    // starts.
    tweener_.reset();
    animationObject->setScale(1.0f);
    tweener_ = eng::tween::punchScale(*animationObject, {0.0f, 0.1f}, 1.0f, 2, 1.0f).setLoops(-1).link(*this);
}

void TotemEffect::onDisable() {
    tweener_.reset();
    if (animationObject) animationObject->setScale(1.0f);
}

}  // namespace quorbel::qarn
