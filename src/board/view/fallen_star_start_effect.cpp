/*
 * Each enable restarts the particle system on the same object and listens for its stop, which
 * switches the object off through a zero-delay call.
 */
#include "board/view/fallen_star_start_effect.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void FallenStarStartEffect::load(const eng::Props& props) {
    particles_ = node().component<eng::ParticleSystem>();
    if (!particles_) props.fail("type", "needs a ParticleSystem on the same object");
}

void FallenStarStartEffect::onEnable() {
    if (!particles_) return;
    auto self = eng::Handle<FallenStarStartEffect>(this);
    // The stop is heard inside the particle update: the object goes off after it.
    stopped_ = particles_->listenStopped([self] {
        if (self)
            eng::tween::delayedCall(0.0f, [self] {
                if (self) self->node().setActive(false);
            });
    });
    particles_->stop(true);
    particles_->play();
}

void FallenStarStartEffect::onDisable() {
    // The listener goes before the stop, so stopping the particles here cannot schedule another
    // switch-off, which could hit the object after it has been enabled again.
    stopped_ = {};
    if (particles_) particles_->stop(true);
}

}  // namespace quorbel::qarn
