/*
 * Binds a shop block to a cell and lays its offers out as tiles. SetupView sends the shown tiles
 * back to pool_, stores the block, then builds tiles, title and countdown from it. offerViewList_
 * holds the tiles on show in offer order, and offersDict_ finds one of them by its text id. Both
 * must be rebuilt together, so RefreshCellView has to run before SetupOffers. The size methods
 * derive the cell's height from the grid's measures.
 */
#include "shop/blocks/shop_cell_view.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/label.hpp"
#include "shop/blocks/offer_view.hpp"
#include "shop/blocks/shop_block_timer_visualiser.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::shop {

void ShopCellView::load(const eng::Props& props) {
    emptyBlockSize_ = props.get("emptyBlockSize", 0.f);
    offerViewTemplate_ = props.get<std::string>("offerViewTemplate", "shop/ShopTile");
    if (auto* title = node().find("Header/Title")) labelLoc_ = title->component<eng::Label>();
    if (auto* offers = node().find("Offers")) {
        offersContainer_ = offers;
        gridLayoutGroup_ = offers->component<eng::GridLayout>();
    }
}

const char* ShopCellView::labelKeyOf(BlockType kind) {
    switch (kind) {
        case BlockType::GEMS:
            return "label_Gems";
        case BlockType::ENERGY:
            return "label_Energy";
        case BlockType::COINS:
            return "label_Coins";
        case BlockType::FLASHSALE:
            return "label_FlashSale";
        case BlockType::BOXES:
            return "label_Boxes";
        case BlockType::DAILYDEALS:
            return "label_DailyDeals";
        case BlockType::SPECIALOFFER:
            return "label_SpecialOffer";
        case BlockType::BOOSTERS:
            return "label_Boosters";
        case BlockType::MAGICLIGHTS:
            return "label_fireworks";
        default:
            return nullptr;
    }
}

// Tiles on show are left alone here; only room in the pool is reserved. A negative capacity is
// raised to 0, since the cast would turn it into a huge size.
void ShopCellView::SetData(ShopBlockPtr block) {
    data_ = std::move(block);
    // Tiles of the last pool stay inactive under the cell; they are taken again first.
    pool_.reserve(data_ && data_->conf ? static_cast<std::size_t>(std::max(0, data_->conf->maxCapacity)) : 0);
}

void ShopCellView::SetupView(ShopBlockPtr block, int) {
    stale_ = false;
    // The old tiles must be in the pool before SetupOffers runs, or it would make new ones and
    // count the old ones against the capacity.
    RefreshCellView();
    data_ = std::move(block);
    SetupOffers();
    SetupLabel();
    SetupTimer();
}

void ShopCellView::SetupTimer() {
    auto* timer = node().find("Header/Timer");
    auto* visualiser = timer ? timer->component<ShopBlockTimerVisualiser>() : nullptr;
    auto* system = currentShopSystem();
    if (!visualiser || !data_ || !data_->conf || !system) return;
    const auto kind = data_->conf->blockType;
    const auto left =
        kind == BlockType::SPECIALOFFER ? system->specialOfferSecondsLeft() : system->blockSecondsLeft(kind);
    // A kind with no running period has no value here, and its countdown is hidden.
    timer->setActive(left.has_value());
    visualiser->setBlockType(kind);
}

void ShopCellView::returnToPool(OfferView& tile) {
    tile.node().setActive(false);
    pool_.emplace_back(&tile);
}

void ShopCellView::RefreshCellView() {
    for (auto& tile : offerViewList_)
        if (tile) returnToPool(*tile);
    offerViewList_.clear();
}

void ShopCellView::SetupOffers() {
    offersDict_.clear();
    if (!data_ || !data_->conf) return;
    const int capacity = data_->conf->maxCapacity;
    for (const auto& offer : data_->offers) {
        // Offers past the capacity get no tile: 8 offers with a capacity of 6 show the first 6.
        if (static_cast<int>(offerViewList_.size()) >= capacity) break;
        auto& tile = CreateOfferView(offer);
        tile.node().setName(fmt::format("Offer{}", offerViewList_.size()));
        offerViewList_.emplace_back(&tile);
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the row is tested in the same expression
        const auto key = offer->consumable ? offer->consumable->offerTextID : offer->conf->name;
        // RefreshOfferView looks tiles up by this key. If two offers share one, the later tile
        // replaces the earlier.
        offersDict_[key] = &tile;
    }
    // Pooled tiles keep their order behind the ones on show, so the grid places them in offer order.
    for (std::size_t i = 0; i < offerViewList_.size(); ++i)
        if (offerViewList_[i]) offerViewList_[i]->node().setSiblingIndex(i);
}

OfferView& ShopCellView::CreateOfferView(const ShopOfferPtr& offer) {
    // Tiles destroyed since they were pooled leave empty handles, which must go before the front
    // one is dereferenced below.
    std::erase_if(pool_, [](const eng::Handle<OfferView>& h) { return !h; });
    OfferView* tile = nullptr;
    if (!pool_.empty()) {
        // Taken from the front, in the order they were returned, so a rebuild tends to give each
        // place its former tile.
        tile = pool_.front().get();
        pool_.erase(pool_.begin());
        tile->node().setActive(true);
    } else {
        auto& parent = offersContainer_ ? *offersContainer_ : node();
        auto& made = eng::templates().instantiate(offerViewTemplate_, parent);
        ++made_;
        tile = made.component<OfferView>();
        if (!tile) throw std::runtime_error(fmt::format("{}: the tile has no OfferView", offerViewTemplate_));
    }
    tile->SetupView(offer);
    return *tile;
}

float ShopCellView::GetCellViewSize() const { return gridLayoutGroup_ ? gridLayoutGroup_->cellSize.y : 0; }

float ShopCellView::GetCellSpacing() const { return gridLayoutGroup_ ? gridLayoutGroup_->spacing.y : 0; }

float ShopCellView::GetEmptyBlockSize() const {
    const float insets = gridLayoutGroup_ ? gridLayoutGroup_->padding.top + gridLayoutGroup_->padding.bottom : 0;
    return emptyBlockSize_ + insets;
}

float ShopCellView::heightFor(int offers, int maxCapacity) const {
    return heightFor(offers, maxCapacity, GetCellViewSize(), GetCellSpacing(), GetEmptyBlockSize());
}

// The division is done in float so that a part-filled row counts as a whole one. For 7 offers,
// capacity 6, row 200, spacing 10 and empty 80, 6 tiles make 2 rows: 400 + 10 + 80 = 490. With no
// offers, only the empty height is left.
float ShopCellView::heightFor(int offers, int maxCapacity, float row, float spacing, float empty) {
    const int shown = std::max(0, std::min(offers, maxCapacity));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(shown) / kColumns));
    return static_cast<float>(rows) * row + static_cast<float>(std::max(0, rows - 1)) * spacing + empty;
}

void ShopCellView::RefreshOfferView(const std::string& offerTextId) {
    const auto it = offersDict_.find(offerTextId);
    if (it != offersDict_.end() && it->second) it->second->RefreshView();
}

// The countdown and stale_ are not touched here; SetupView sets both.
void ShopCellView::RefreshBlockOffers(ShopBlockPtr newData) {
    RefreshCellView();
    if (newData) data_ = std::move(newData);
    SetupOffers();
}

void ShopCellView::SetupLabel() {
    if (!labelLoc_ || !data_ || !data_->conf) return;
    // A kind without a key, such as PIGGYBANK, leaves the title's text as it is.
    if (const char* key = labelKeyOf(data_->conf->blockType)) labelLoc_->setText(shopText(key));
}

}  // namespace quorbel::qarn::shop
