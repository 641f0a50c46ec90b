/*
 * Lets a tap through to the popup only when a config record is set, its class fits and its name is
 * not blocked.
 */
#include "map/buildings/storehouse_building_view.hpp"

#include "core/app_info.hpp"
#include "map/popups/storehouse_popup.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void StorehouseBuildingView::OnBuildingClicked() {
    // The class test is what makes the static_cast below valid.
    if (!building_ || building_->cls != db::BaseBuilding::Class::StorehouseBuilding) return;
    if (AppInfo::getIsMarkedElementInteractionBlocked(building_->name)) return;
    PlayTapSound();
    StorehousePopup::open(static_cast<const db::StorehouseBuilding&>(*building_));
}

}  // namespace quorbel::qarn::map
