/*
 * Names a level's node after its building, passes the id to a reward widget if one sits below, and
 * switches the "Current" frame, tolerating the absence of either.
 */
#include "map/hierarchy_item_view.hpp"

#include "engine/scene/node.hpp"
#include "map/building_reward_widget.hpp"

namespace quorbel::qarn::map {

void HierarchyItemView::Init(const std::string& buildingTextId) {
    textId_ = buildingTextId;
    node().setName("Level_" + buildingTextId);
    if (auto* reward = node().componentInChildren<BuildingRewardWidget>(true)) reward->Init(buildingTextId, {});
}

void HierarchyItemView::SetCurrent(bool current) {
    if (auto* frame = node().find("Current")) frame->setActive(current);
}

}  // namespace quorbel::qarn::map
