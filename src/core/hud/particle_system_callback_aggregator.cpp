#include "core/hud/particle_system_callback_aggregator.hpp"

#include <utility>

#include "engine/anim/particle_system.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::Animations {

void ParticleSystemCallbackAggregator::onEnable() {
    auto* ps = node().component<eng::ParticleSystem>();
    if (!ps) return;
    stopped_ = ps->listenStopped([this] {
        // Cleared before it runs, so a callback that sets the next one keeps it.
        if (auto fn = std::exchange(callbackAction, nullptr)) fn();
    });
}

}  // namespace quorbel::qarn::Animations
