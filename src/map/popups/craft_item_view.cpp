#include "map/popups/craft_item_view.hpp"

#include "core/app_info.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/map_sprites.hpp"
#include "shop/popups/offer_widget.hpp"

namespace quorbel::qarn::map {

namespace {

// A resource reads as the shop pack that sells it and an energy box as the energy pack; any other
// chip keeps its board picture (empty here).
std::string shopPicture(const std::string& chipTextId) {
    if (chipTextId.find("boxenergy") != std::string::npos) return "sprites/shop/offer_energy_pack";
    if (AppInfo::mergeSystem() && AppInfo::GetIsResourceChip(chipTextId)) return shop::resourceOfferSprite(chipTextId);
    return {};
}

}  // namespace

void CraftItemView::Init(const std::string& chipTextId) {
    node().setName("Item_" + chipTextId);
    auto* chip = node().find("Chip");
    auto* image = chip ? chip->component<eng::Image>() : nullptr;
    if (!image) return;
    const std::string pack = shopPicture(chipTextId);
    if (pack.empty()) {
        image->setSprite(MapSprites::chip(chipTextId));
        return;
    }
    // The pack's picture at its own size, in the middle of the cell.
    image->setSprite(pack);
    image->setNativeSize();
    if (auto* rect = chip->component<eng::RectTransform>()) rect->setAnchoredPosition({0, 0});
}

}  // namespace quorbel::qarn::map
