/*
 * Fills a popup with the levels of a building's hierarchy and marks the one the building stands
 * at. open() fetches the popup, hands it the building and only then shows it, so the title and
 * items are set first. load() must have bound the child nodes by that time, since Init writes the
 * title unchecked.
 */
#include "map/building_hierarchy_popup.hpp"

#include <string>
#include <vector>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings_system.hpp"
#include "map/hierarchy_item_view.hpp"
#include "map/hierarchy_view.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

BuildingHierarchyPopup* BuildingHierarchyPopup::open(const db::RegularBuilding& building) {
    auto* popup = eng::popups().get(NAME);
    // Looked up before the current popup is hidden, so a failed lookup leaves the screen as it
    // was.
    if (!popup) return nullptr;
    eng::popups().hideCurrent(false);
    auto* self = popup->node().component<BuildingHierarchyPopup>();
    if (self) self->Init(building);
    eng::popups().show(*popup, false);
    eng::popups().setCurrent(*popup);
    return self;
}

void BuildingHierarchyPopup::load(const eng::Props&) {
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    _hierarchyView = &eng::bindNode(node(), "Container/Levels");
    _itemsView = &eng::bindChild<HierarchyView>(node(), "Container/Levels");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

void BuildingHierarchyPopup::Init(const db::RegularBuilding& data) {
    // Only the address is kept, so the record must outlive the popup's use of it.
    _data = &data;
    const auto* conf = AppInfo::conf();
    const auto* hierarchy = conf && conf->buildingsSystem ? conf->buildingsSystem->GetHierarchy(data.textID) : nullptr;
    title_->setText(util::getItemNameByTextId(data.textID) + " - " + util::localizeOrSrc(LABEL_LEVELS));
    std::vector<std::string> levels;
    if (hierarchy)
        for (const auto* b : hierarchy->buildings)
            if (b) levels.push_back(b->textID);
    // A building with no hierarchy is listed as its own single level, so the view never gets an
    // empty list.
    if (levels.empty()) levels.push_back(data.textID);
    auto* view = _itemsView.get();
    if (!view) return;
    view->Init(levels);
    // Each item is told yes or no, so the mark sits only where the id matches.
    for (auto* item : view->items()) item->SetCurrent(item->textId() == data.textID);
}

void BuildingHierarchyPopup::onEnable() {
    RefreshView();
    closeClick_ = close_->onClick.connect([this] {
        if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, false);
    });
}

// Drops the click connection made in onEnable, so showing the popup again doesn't stack a second
// handler.
void BuildingHierarchyPopup::onDisable() { closeClick_.reset(); }

}  // namespace quorbel::qarn::map
