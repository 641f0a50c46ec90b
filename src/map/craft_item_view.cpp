/*
 * Names the node after its chip and puts the chip's picture on the child "Chip", doing without the
 * picture if that child or its image is absent.
 */
#include "map/craft_item_view.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "map/map_sprites.hpp"

namespace quorbel::qarn::map {

void CraftItemView::Init(const std::string& chipTextId) {
    node().setName("Item_" + chipTextId);
    auto* chip = node().find("Chip");
    if (auto* image = chip ? chip->component<eng::Image>() : nullptr) image->setSprite(MapSprites::chip(chipTextId));
}

}  // namespace quorbel::qarn::map
