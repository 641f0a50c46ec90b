#include "map/decoration_view.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "map/map_sprites.hpp"

namespace quorbel::qarn::map {

void DecorationView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BaseMapElementView::Init(config, building);
    if (config.IsFolder || config.SpriteFilename.empty()) return;
    auto* sr = node().component<eng::SpriteRenderer>();
    if (!sr) sr = &node().addComponent<eng::SpriteRenderer>();
    sr->setSprite(MapSprites::layoutSprite(config.SpriteFilename));
    if (config.Size.x > 0) sr->setSize(config.Size);
    sr->sortingOrder = config.SortingOrder;
}

}  // namespace quorbel::qarn::map
