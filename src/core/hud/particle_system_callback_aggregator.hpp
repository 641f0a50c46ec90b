#pragma once
// Runs one callback when the particle system on its node has stopped (nothing emitting, no
// particle left), then forgets it: each callback runs at most once. Set a new one for the next
// play.

#include <functional>

#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::Animations {

class ParticleSystemCallbackAggregator : public eng::Component {
public:
    std::function<void()> callbackAction;

protected:
    void onEnable() override;
    void onDisable() override { stopped_.reset(); }

private:
    eng::Connection stopped_;
};

}  // namespace quorbel::qarn::Animations
