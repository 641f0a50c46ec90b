#pragma once
// A burst of particles that hangs for a moment where a change happened and is then pulled into a
// resource counter. A caller may rely on this: each flight has its own id; the counter hears
// every arrival of particles with that id (the first releases one queued change, Part of the
// counter's contract); when its last particle has gone, landed or not, or the flight is removed,
// the counter hears that it has ended, once. An empty amount table emits nothing: such a flight
// ends at once.

#include <optional>
#include <string>
#include <vector>

#include "core/ui/interaction.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::Animations {

class IndicatorGetResourceAnimation;

class ResourceFlightAnimation : public eng::Component {
public:
    struct AmountToParticles {
        int amount = 0;
        int particles = 0;
    };

    float delayBeforeFlight = 0.35f;
    std::vector<int> levelsToCoinsArray{3, 4, 5, 6, 8, 10};
    std::vector<AmountToParticles> amountToParticlesArray{{1, 3}, {10, 5}, {50, 8}, {100, 12}};
    /// How near the counter a particle counts as arrived, in interface units.
    float arrivalRadius = 50;

    void load(const eng::Props& props) override;

    void PlayAnimation(int chipLevel, IndicatorGetResourceAnimation& targetIndicator, bool shouldActivateInput);
    void PlayAnimationByResAmount(int amount, IndicatorGetResourceAnimation& targetIndicator);
    void PlaySinglePropAnimation(const std::string& propTextId, IndicatorGetResourceAnimation& targetIndicator,
                                 bool shouldActivateInput);

    int ConvertLevelToNumberOfParticles(int chipLevel) const;
    int ConvertAmountToNumberOfParticles(int amount) const;
    const std::string& flightId() const { return id_; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void aimAt(IndicatorGetResourceAnimation& target);
    eng::Task<> emit(int count);
    void end();

    eng::Handle<IndicatorGetResourceAnimation> _indicator;
    eng::Handle<eng::ParticleSystem> particles;
    std::string id_;
    eng::Connection stopped_;
    bool aimed_ = false, arrived_ = false, ended_ = false;
    // The player's input, held off for a flight that asked it until its first particle lands.
    std::optional<Interaction::InputHold> hold_;
};

}  // namespace quorbel::qarn::Animations
