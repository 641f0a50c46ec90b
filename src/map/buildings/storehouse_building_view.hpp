#pragma once
// The storehouse on the map. A tap (unless the tutorial holds the building) opens the storehouse
// popup for the level that stands; it has no icons of its own.

#include "map/buildings/building_view.hpp"

namespace quorbel::qarn::map {

class StorehouseBuildingView : public BuildingView {
public:
    void OnBuildingClicked() override;

protected:
    const char* className() const override { return "StorehouseBuildingView"; }
};

}  // namespace quorbel::qarn::map
