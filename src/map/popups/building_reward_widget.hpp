#pragma once
// A building shown as a reward: its picture, its name with the level it stands at, and a badge
// telling a first build from an upgrade. While it is on screen a raise of the energy capacity
// sends a little picture from it to the energy counter.

#include <optional>
#include <string>

#include "core/hud/reward_widget.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::map {

class BuildingRewardWidget : public ui::RewardWidget {
public:
    std::string upgradeIconSprite = "sprites/ui/icons/upgrade";
    std::string buildInconSprite = "sprites/ui/icons/hammer";
    std::string energyCapacityAnimationSprite = "sprites/ui/icons/energy";
    std::string flightAnimationTemplate;

    void load(const eng::Props& props) override;
    void Init(const std::string& textId, std::optional<int> count) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void RequestEnergyCapacityChangeHandler(std::int32_t amount, bool instant);

    eng::Handle<eng::Image> iconImage_;
    eng::Tween capacityFlight_;
};

}  // namespace quorbel::qarn::map
