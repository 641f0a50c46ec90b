/*
 * Loops a punch scale on the node while enabled, around one remembered scale.
 */
#include "board/view/bubble_effect.hpp"

#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn {

void BubbleEffect::SetSrcScale() { srcScale_ = node().scale(); }

void BubbleEffect::onEnable() {
    // Taken only once, so a scale left by an interrupted wobble cannot become the new base.
    if (!srcScale_) srcScale_ = node().scale();
    node().setScale(*srcScale_);
    tweener_ = eng::tween::punchScale(node(), {0.1f, 0.1f}, 3.0f, 2, 1.0f).setLoops(-1).link(*this);
}

void BubbleEffect::onDisable() {
    tweener_.reset();
    if (srcScale_) node().setScale(*srcScale_);
}

}  // namespace quorbel::qarn
