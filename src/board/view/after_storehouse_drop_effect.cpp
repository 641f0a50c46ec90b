/*
 * Plays the particle system for duration seconds each time the component is enabled, then
 * deactivates the node, which leads to the cleanup in onDisable.
 */
#include "board/view/after_storehouse_drop_effect.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void AfterStorehouseDropEffect::load(const eng::Props& props) {
    duration = props.get("duration", duration);
    effect_ = node().component<eng::ParticleSystem>();
    if (!effect_) props.fail("type", "needs a ParticleSystem on the same object");
}

void AfterStorehouseDropEffect::onEnable() {
    if (!effect_) return;
    // Stopping first makes play begin a new run instead of carrying on an old one.
    effect_->stop(true);
    effect_->play();
    auto self = eng::Handle<AfterStorehouseDropEffect>(this);
    end_ = eng::tween::delayedCall(duration, [self] {
               if (self) self->node().setActive(false);
           }).link(*this);
}

void AfterStorehouseDropEffect::onDisable() {
    // Dropping the pending call keeps it from cutting a later showing short.
    end_.reset();
    if (effect_) effect_->stop(true);
}

}  // namespace quorbel::qarn
