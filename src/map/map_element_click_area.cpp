/*
 * Derives a map element's tap rectangle from the sprite on the same node.
 */
#include "map/map_element_click_area.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::map {

eng::Rect MapElementClickArea::GetClickAreaRect() const {
    const auto* sprite = node().component<eng::SpriteRenderer>();
    if (!sprite) return {};
    // A sprite that has no bounds gives the empty rectangle too.
    return sprite->bounds().value_or(eng::Rect{});
}

}  // namespace quorbel::qarn::map
