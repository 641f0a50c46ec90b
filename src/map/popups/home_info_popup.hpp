#pragma once
// What a plain building on the map is: its picture, name and level, and the energy the player can
// hold. Its levels button opens the building's levels; the popup shows nothing without its data.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "map/popups/map_popup.hpp"

namespace quorbel::qarn::db {
struct RegularBuilding;
}

namespace quorbel::qarn::map {

class HomeInfoPopup : public MapPopup<HomeInfoPopup> {
public:
    static constexpr const char* NAME = "HomeInfoPopup";
    static constexpr std::string_view className = NAME;
    static constexpr const char* LABEL_MAX_ENERGY = "label_MaxEnergy";
    static constexpr const char* LABEL_LEVELS = "label_BuildingLevels";
    /// Hides the popup on screen and shows this one for the building; nullptr without its template.
    static HomeInfoPopup* open(const db::RegularBuilding& building);

    void load(const eng::Props& props) override;
    void Init(const db::RegularBuilding& data);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Refresh();

    const db::RegularBuilding* data_ = nullptr;
    eng::Handle<eng::Label> maxEnergyLabel_, levelsLabel_;
    eng::Handle<eng::Button> levels_;
    eng::Connection levelsClick_;
};

}  // namespace quorbel::qarn::map
