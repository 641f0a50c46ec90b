#pragma once
// A working building while it rests: its picture, name and level, the chips it may give, the time
// until it gives again, and a gem price to have it ready now. The price shrinks with the time
// left; one click pays once. Any building getting ready closes the popup.

#include <cstdint>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "map/popups/map_popup.hpp"

namespace quorbel::qarn::db {
struct EnergyBuilding;
}
namespace quorbel::qarn::db::orm {
struct QarnTimer;
}

namespace quorbel::qarn::map {

class CraftBuildingInfoPopupTimerWidget;

class CraftBuildingInfoPopup : public MapPopup<CraftBuildingInfoPopup> {
public:
    static constexpr const char* NAME = "CraftBuildingInfoPopup";
    static constexpr std::string_view className = NAME;
    static constexpr const char* LABEL_MAY_CONTAIN = "label_BuildingMayContain";
    static constexpr const char* LABEL_SPEED_UP = "label_BuildingSpeedUp";
    std::string craftItemTemplate = "map/craft_item";
    /// The gem price of a whole rest; a part of the rest costs its share, rounded up.
    std::int32_t _price = 6;

    /// Shows the popup for a resting building; nullptr when it does not rest or has no template.
    static CraftBuildingInfoPopup* open(const db::EnergyBuilding& building);

    void load(const eng::Props& props) override;
    void Init(const db::EnergyBuilding& data);
    void Refresh();
    void OnClickSpeedUp();
    std::int32_t price() const { return currentPrice_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void RenderTimer(const db::orm::QarnTimer& timer);

    const db::EnergyBuilding* _data = nullptr;
    std::int32_t currentPrice_ = 0;
    bool clicked_ = false;
    eng::Handle<eng::Label> mayContainLabel_, speedUpValueText_, priceLabel_;
    eng::Handle<eng::Node> mayContainItemsContainer_;
    eng::Handle<CraftBuildingInfoPopupTimerWidget> _craftBuildingInfoPopupTimerWidget;
    eng::Handle<eng::Button> speedUpButton_;
    eng::Connection speedClick_;
};

}  // namespace quorbel::qarn::map
