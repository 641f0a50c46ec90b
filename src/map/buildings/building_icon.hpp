#pragma once
// An icon a building shows over itself (the energy to collect, the cards to play, the card table's
// rest): a tap on it is a tap on its building, taken before the building's own tap area and kept
// from the tutorial, as long as no popup is up. It never shows a badge.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "map/map_icon.hpp"

namespace quorbel::qarn::map {

class BuildingView;

/// One of a building's own icons over the map.
class BuildingIcon : public MapIcon {
public:
    using BaseMapElementView::Init;
    /// Links the icon to its building, where it stands now.
    void Init(BuildingView& buildingView);
    void Click(bool withDelay) override;
    bool NeedShowBadge() const override { return false; }
    eng::Rect CalculateRect() const override;
    BuildingView* building() const { return building_.get(); }

protected:
    const char* className() const override { return "BuildingIcon"; }

private:
    eng::Handle<BuildingView> building_;
};

}  // namespace quorbel::qarn::map
