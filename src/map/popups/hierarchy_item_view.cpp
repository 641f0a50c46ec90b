#include "map/popups/hierarchy_item_view.hpp"

#include <fmt/format.h>

#include "core/util/util.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "map/popups/building_reward_widget.hpp"

namespace quorbel::qarn::map {

void HierarchyItemView::Init(const std::string& buildingTextId) {
    textId_ = buildingTextId;
    node().setName("Level_" + buildingTextId);
    if (auto* reward = node().componentInChildren<BuildingRewardWidget>(true)) reward->Init(buildingTextId, {});
    // A row of levels is named as the building's own popup names the one standing: by the number
    // its name carries, so the framed row reads as the header does. The reward's own wording
    // tells only whether a level is built, which would name every row alike.
    if (auto* name = node().find("Name"))
        if (auto* label = name->component<eng::Label>()) {
            // A no-break space: a wrapped name never leaves the number alone on its last line.
            const int level = util::getBuildingLevel(buildingTextId);
            const std::string title = util::getItemNameByTextId(buildingTextId);
            label->setText(level > 0 ? fmt::format("{} {}\u00A0{}", title, util::localizeOrSrc("label_Level"), level)
                                     : title);
        }
}

void HierarchyItemView::SetCurrent(bool current) {
    if (auto* frame = node().find("Current")) frame->setActive(current);
}

}  // namespace quorbel::qarn::map
