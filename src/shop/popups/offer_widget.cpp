/*
 * Chooses the picture and the text for one chip of a bundle. Init hides the three pictures, writes
 * the amount, then tries the cases in order: infinite energy, a first-level resource pack, and
 * last the chip's own tile. The free functions hold the rules for telling these cases apart and do
 * not need a widget.
 */
#include "shop/popups/offer_widget.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

namespace {

constexpr const char* kInfinitySprite = "sprites/ui/icons/energy_infinity";

// Gives a null handle both when the path finds no node and when the node lacks the component, so
// users of the result test it first.
template <class T>
eng::Handle<T> childComponent(eng::Node& parent, const char* path) {
    auto* n = parent.find(path);
    return n ? n->component<T>() : nullptr;
}

}  // namespace

bool isInfinityEnergyOffer(const std::string& chipTextID) {
    return chipTextID.find("energyinfinity") != std::string::npos;
}

std::string chipTileSprite(const std::string& chipTextID) { return "sprites/chipsSprites/" + chipTextID; }

std::string resourceOfferSprite(const std::string& chipTextID) {
    const auto* chip = AppInfo::getChipConfig(chipTextID);
    auto* system = currentShopSystem();
    // Only level 1 chips have a pack picture; a coin chip of level 2 yields an empty string and
    // Init falls back to its tile.
    if (!chip || chip->level != 1 || !system) return {};
    const auto* hierarchy = AppInfo::getHierarchyByChipTextId(chipTextID);
    if (!hierarchy) return {};
    if (hierarchy == system->gemsHierarchy) return "sprites/shop/offer_gems_pack";
    if (hierarchy == system->coinsHierarchy) return "sprites/shop/offer_coins_pack";
    if (hierarchy == system->energyHierarchy) return "sprites/shop/offer_energy_pack";
    return {};
}

std::string OfferWidget::amountText(const std::string& chipTextID, int amount) {
    // For infinite energy the amount is in seconds and whole hours are shown: 7200 gives 2 with
    // the plural label, 5400 gives 1 with the singular.
    if (!isInfinityEnergyOffer(chipTextID)) return fmt::format("{}", amount);
    // Two hours and more read as hours; anything under two as one hour.
    return fmt::format("{} {}", amount / 3600, shopText(amount > 7199 ? LABEL_HOURS : LABEL_HOUR));
}

void OfferWidget::load(const eng::Props&) {
    amountLabel_ = childComponent<eng::Label>(node(), "Amount");
    chipImage_ = childComponent<eng::Image>(node(), "Chip");
    resourceImage_ = childComponent<eng::Image>(node(), "Resource");
    infinityResourceImage_ = childComponent<eng::Image>(node(), "Infinity");
}

void OfferWidget::Init(const std::string& chipTextID, int amount) {
    // Hiding the pictures first keeps a widget that is initialised again from showing the old
    // picture beside the new one.
    for (auto* image : {chipImage_.get(), resourceImage_.get(), infinityResourceImage_.get()})
        if (image) image->node().setActive(false);
    if (amountLabel_) amountLabel_->setText(amountText(chipTextID, amount));
    auto show = [](eng::Image* image, const std::string& sprite) {
        if (!image) return;
        image->setSprite(sprite);
        image->node().setActive(true);
    };
    if (isInfinityEnergyOffer(chipTextID)) {
        show(infinityResourceImage_.get(), kInfinitySprite);
        return;
    }
    if (!AppInfo::getChipConfig(chipTextID)) return;  // only the amount reads for an unknown chip
    if (const auto resource = resourceOfferSprite(chipTextID); !resource.empty()) {
        auto* system = currentShopSystem();
        const bool energy = system && AppInfo::getHierarchyByChipTextId(chipTextID) == system->energyHierarchy;
        // An energy pack is drawn in the same image as infinite energy, with its own sprite; coins
        // and gems use the resource image.
        show(energy ? infinityResourceImage_.get() : resourceImage_.get(), resource);
        return;
    }
    show(chipImage_.get(), chipTileSprite(chipTextID));
}

}  // namespace quorbel::qarn::shop
