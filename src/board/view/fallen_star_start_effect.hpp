#pragma once
// The trail of a star that has just fallen onto the board: switched on, it plays its sparks
// once and switches itself off when the last one has faded.

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

class FallenStarStartEffect : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    eng::ParticleSystem* particles_ = nullptr;
    eng::Connection stopped_;
};

}  // namespace quorbel::qarn
