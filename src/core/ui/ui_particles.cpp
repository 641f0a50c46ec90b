/*
 * Looks up the node's particle system at each draw and draws nothing while it is missing, inactive
 * or disabled.
 */
#include "core/ui/ui_particles.hpp"

#include "engine/anim/particle_system.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::ui {

void UiParticles::draw(eng::DrawTarget& target) {
    if (auto* ps = node().component<eng::ParticleSystem>(); ps && ps->isActiveAndEnabled()) ps->draw(target);
}

}  // namespace quorbel::qarn::ui
