/*
 * Fills one slot of a bundle with a chip's picture and amount, and turns a tap on the picture into
 * the chip's hierarchy popup. SetupView stores the chip's config, which the tap handler reads
 * later, so taps do nothing until a chip has been set. The tap is heard only between onEnable and
 * onDisable.
 */
#include "shop/blocks/special_offer_item_view.hpp"

#include "board/view/chip_hierarchy_popup.hpp"
#include "core/app_info.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/popups/offer_widget.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

void SpecialOfferItemView::load(const eng::Props& props) { OfferView::load(props); }

void SpecialOfferItemView::onEnable() {
    // The item has no buy button of its own; only its picture answers.
    if (iconImage_)
        if (auto* button = iconImage_->node().component<eng::Button>())
            iconClick_ = button->onClick.connect([this] { ShowChipInfoOnClick(); });
}

void SpecialOfferItemView::onDisable() {
    iconClick_ = {};
    OfferView::onDisable();
}

// Ignores a whole offer; the content comes in through the overload with chip and amount.
void SpecialOfferItemView::SetupView(ShopOfferPtr) {}

void SpecialOfferItemView::SetupView(const std::string& chipTextID, int amount) {
    chipTextID_ = chipTextID;
    // Null for an id without a chip config; picture and amount are still set below.
    chip_ = AppInfo::getChipConfig(chipTextID);
    if (iconImage_) {
        iconImage_->node().setScale({1, 1});
        const auto resource = resourceOfferSprite(chipTextID);
        // Infinite energy wins over a resource sprite, and the chip's own tile is the last resort.
        iconImage_->setSprite(isInfinityEnergyOffer(chipTextID) ? "sprites/ui/icons/energy_infinity"
                              : !resource.empty()               ? resource
                                                                : chipTileSprite(chipTextID));
    }
    if (amountText_) {
        amountText_->node().setActive(true);
        amountText_->setText(OfferWidget::amountText(chipTextID, amount));
    }
}

void SpecialOfferItemView::ShowChipInfoOnClick() {
    if (!chip_) return;  // infinite energy is no chip
    playShopSound("common_Click_Sound");
    if (auto* popup = ChipHierarchyPopup::Show()) popup->Init(chip_->name, static_cast<int>(BlockType::SPECIALOFFER));
}

}  // namespace quorbel::qarn::shop
