/*
 * Builds a row of level items under its own node and keeps a handle to the view of each, so that
 * the caller can reach them afterwards through items().
 */
#include "map/popups/hierarchy_view.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "map/popups/hierarchy_item_view.hpp"

namespace quorbel::qarn::map {

void HierarchyView::load(const eng::Props& props) {
    _itemTemplate = props.get<std::string>("itemTemplate", _itemTemplate);
}

void HierarchyView::Init(const std::vector<std::string>& buildingTextIds) {
    // The old items leave the row at once; their destruction waits for the end of the frame.
    for (const auto& child : node().children()) {
        child->setActive(false);
        child->destroy();
    }
    items_.clear();
    for (const auto& id : buildingTextIds) {
        auto& item = eng::templates().instantiate(_itemTemplate, node());
        // An item whose template has no such view stays in the row unnamed and is left out of
        // items().
        if (auto* view = item.component<HierarchyItemView>()) {
            view->Init(id);
            items_.emplace_back(view);
        }
    }
}

// Items destroyed since Init are skipped. The pointers are for use at once, as the next Init
// destroys what they point to.
std::vector<HierarchyItemView*> HierarchyView::items() const {
    std::vector<HierarchyItemView*> out;
    for (const auto& item : items_)
        if (auto* view = item.get()) out.push_back(view);
    return out;
}

}  // namespace quorbel::qarn::map
