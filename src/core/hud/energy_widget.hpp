#pragma once
// The energy counter: the number with a bar of energy over capacity, the countdown to the next
// restored unit, and the infinite-energy display while a totem runs (its button then does
// nothing). After a save swap it forgets the old totem and looks for a running one again. A new
// capacity is shown after the flight's delay with the energy the profile holds then.

#include "core/hud/a_indicator_widget.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn {

class RestoreEnergyTimerVisualiser;

class EnergyWidget : public AIndicatorWidget {
public:
    float flightAnimationDelay = 1.2f;
    std::int32_t energyCapacityValue = 0;
    std::int32_t activeTotemTimerID = -1;

    void load(const eng::Props& props) override;
    void ButtonClickHandler() override;
    void SetProgressValue(float value, bool instantUpdate, bool waitFlightAnimation);
    /// Shows `value` at once.
    void SetIndicatorValues(float value) { SetIndicatorValue(static_cast<int>(value), true); }
    void SetInfiniteEnergyImage(bool active);
    void CheckAnyActiveTotem();
    void PlayIndicatorAnimation();
    bool infiniteState() const;

protected:
    void onEnable() override;
    void onUpdate(float dt) override;
    bool shouldGetThisResource(const db::PlayerProfileDiff& diff, const Info& info) const override;
    void PlayShopParticles(const Info& info, const db::PlayerProfileDiff& diff) override;
    void PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff) override;
    void ShowDialog() override;
    void PlaySfx() override;

private:
    eng::Task<> valueRoutine(float value);
    void redrawBar();
    eng::Handle<eng::Image> bar_;
    eng::Handle<eng::Node> infiniteEnergyImage, inifiniteEnergyParticles, totemTimerObject;
    eng::Handle<eng::Label> totemTimerLabel;
    eng::Handle<RestoreEnergyTimerVisualiser> energyTimer;
    bool isFlighAnimationPlaying = false;
};

}  // namespace quorbel::qarn
