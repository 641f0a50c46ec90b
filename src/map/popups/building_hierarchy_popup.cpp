/*
 * Lists the levels of one building and marks the one it was opened for. Opening passes the record
 * to Init, which asks the buildings system for the hierarchy, turns it into text ids, hands them
 * to the item view and then sets the mark on the items.
 */
#include "map/popups/building_hierarchy_popup.hpp"

#include <string>
#include <vector>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/popups/hierarchy_item_view.hpp"
#include "map/popups/hierarchy_view.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

BuildingHierarchyPopup* BuildingHierarchyPopup::open(const db::RegularBuilding& building) {
    return openPopup(false, [&](BuildingHierarchyPopup& self) { self.Init(building); });
}

void BuildingHierarchyPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    bindHeader("Container");
    // Both handles point at the same "Levels" node, one as the node and one as its HierarchyView
    // component.
    _hierarchyView = &eng::bindNode(node(), "Container/Levels");
    _itemsView = &eng::bindChild<HierarchyView>(node(), "Container/Levels");
}

void BuildingHierarchyPopup::Init(const db::RegularBuilding& data) {
    _data = &data;
    const auto* conf = AppInfo::conf();
    const auto* hierarchy = conf && conf->buildingsSystem ? conf->buildingsSystem->GetHierarchy(data.textID) : nullptr;
    if (auto* title = headerTitle())
        title->setText(util::getItemNameByTextId(data.textID) + " - " + util::localizeOrSrc(LABEL_LEVELS));
    std::vector<std::string> levels;
    if (hierarchy)
        for (const auto* b : hierarchy->buildings)
            if (b) levels.push_back(b->textID);
    // With no hierarchy, or one holding only null entries, the building stands alone in the list
    // and is marked as current.
    if (levels.empty()) levels.push_back(data.textID);
    auto* view = _itemsView.get();
    if (!view) return;
    view->Init(levels);
    // The view has to be filled first, since the loop walks its items. For levels "mill_1",
    // "mill_2" and "mill_3" opened on "mill_2", the second is marked and the others are cleared.
    for (auto* item : view->items()) item->SetCurrent(item->textId() == data.textID);
}

void BuildingHierarchyPopup::onEnable() {
    ui::PopupClosing::onEnable();
    RefreshView();
}

}  // namespace quorbel::qarn::map
