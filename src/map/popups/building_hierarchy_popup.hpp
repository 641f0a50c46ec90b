#pragma once
// Every level a building can reach, from the wreck to its last upgrade, with the one standing
// now marked. Shows nothing without its data.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "map/popups/map_popup.hpp"

namespace quorbel::qarn::db {
struct RegularBuilding;
}

namespace quorbel::qarn::map {

class HierarchyView;

class BuildingHierarchyPopup : public MapPopup<BuildingHierarchyPopup> {
public:
    static constexpr const char* NAME = "BuildingHierarchyPopup";
    static constexpr std::string_view className = NAME;
    static constexpr const char* LABEL_LEVELS = "label_BuildingLevels";
    /// Hides the popup on screen and shows this one for the building; nullptr without its template.
    static BuildingHierarchyPopup* open(const db::RegularBuilding& building);

    void load(const eng::Props& props) override;
    void Init(const db::RegularBuilding& data);
    void RefreshView() {}

protected:
    void onEnable() override;

private:
    const db::RegularBuilding* _data = nullptr;
    eng::Handle<HierarchyView> _itemsView;
    eng::Handle<eng::Node> _hierarchyView;
};

}  // namespace quorbel::qarn::map
