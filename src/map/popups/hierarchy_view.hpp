#pragma once
// A row of a building's levels, one item per level from its template, in the hierarchy's order.
// Each Init replaces the items of the last one.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class HierarchyItemView;

class HierarchyView : public eng::Component {
public:
    std::string _itemTemplate = "map/hierarchy_item";

    void load(const eng::Props& props) override;
    void Init(const std::vector<std::string>& buildingTextIds);
    std::vector<HierarchyItemView*> items() const;

private:
    std::vector<eng::Handle<HierarchyItemView>> items_;
};

}  // namespace quorbel::qarn::map
