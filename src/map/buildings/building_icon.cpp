/*
 * Turns an icon into a tap target that hands its taps to the building it is linked to.
 */
#include "map/buildings/building_icon.hpp"

#include "engine/popup/popup_manager.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "map/buildings/building_view.hpp"

namespace quorbel::qarn::map {

void BuildingIcon::Init(BuildingView& buildingView) {
    InitPosition(node().worldPosition());
    building_ = &buildingView;
}

void BuildingIcon::Click(bool) {
    auto* building = building_.get();
    if (!building || eng::popups().current()) return;
    building->OnIconClicked(*this);
}

eng::Rect BuildingIcon::CalculateRect() const {
    const auto* sr = node().component<eng::SpriteRenderer>();
    // A 2 by 1 sprite at scale 0.5 reaches 0.5 and 0.25 from its centre; with no sprite the area
    // is a point.
    const glm::vec2 half = (sr ? sr->size() : glm::vec2(0)) * node().worldScale() * 0.5f;
    const glm::vec2 at = node().worldPosition();
    return eng::Rect{at - half, at + half};
}

}  // namespace quorbel::qarn::map
