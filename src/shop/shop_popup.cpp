#include "shop/shop_popup.hpp"
#include "shop/double_coins_popup.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/visualisation_signals.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/recycling_list.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"

namespace quorbel::qarn::shop {

ShopSystem* currentShopSystem() { return eng::Context::current().service<ShopRegistry>().system; }

void registerShopComponents() {
    eng::ComponentRegistry::add<ShopPopup>("ShopPopup");
    eng::ComponentRegistry::add<ShowShopButton>("ShowShopButton");
    eng::ComponentRegistry::add<DoubleCoinsPopup>("DoubleCoinsPopup");
}

void ShowShopButton::load(const eng::Props& props) {
    const auto name = props.get<std::string>("block", "GEMS");
    for (int i = 0; i <= static_cast<int>(BlockType::PIGGYBANK); ++i)
        if (name == db::propSO::ShopBlock::typeName(static_cast<BlockType>(i))) block_ = static_cast<BlockType>(i);
}

void ShowShopButton::onEnable() {
    if (auto* button = node().component<eng::Button>())
        click_ = button->onClick.connect([this] { signals::ShowShopSignal::dispatch(block_); });
}

void ShowShopButton::onDisable() { click_ = {}; }

std::string shopText(const std::string& key) { return eng::localisation().find(key).value_or(key); }

std::string priceText(const db::propSO::ShopOffer& offer, bool onSale) {
    if (offer.AdsAble) return shopText("label_WatchAdvert");
    if (offer.costMoney > 0) {
        if (!offer.locStorePriceString.empty()) return offer.locStorePriceString;
        const auto cents = static_cast<long long>(offer.costMoney * 100);  // truncated, as the store shows it
        return fmt::format("{},{:02}", cents / 100, cents % 100);
    }
    const int gems = onSale ? offer.costGemsOnSale : offer.costGems;
    return gems > 0 ? fmt::format("{}", gems) : shopText("label_Free");
}

namespace {

const char* blockTitleKey(BlockType t) {
    switch (t) {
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
            return "label_Shop";
    }
}

std::string offerPicture(const db::propSO::ShopOffer& offer) {
    const auto kind = offer.shopBlock ? offer.shopBlock->blockType : BlockType::OTHER;
    if (kind == BlockType::GEMS) return "sprites/shop/offer_gems_pack";
    if (kind == BlockType::COINS) return "sprites/shop/offer_coins_pack";
    if (kind == BlockType::ENERGY) return "sprites/shop/offer_energy_pack";
    return "sprites/chipsSprites/" + offer.chipTextID;
}

/// A child node that the cell template must have; a missing one is an error naming it.
eng::Node& child(eng::Node& parent, const std::string& path) {
    if (auto* n = parent.find(path)) return *n;
    throw std::runtime_error(fmt::format("templates/shop/ShopRow.json: no node '{}'", path));
}

eng::Task<> runPurchase(eng::Handle<ShopPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool* busy) {
    const auto result = co_await system->buyOffer(offer, PurchaseLocation::shopPopup);
    // The popup may have closed while the store or the advert answered: the grant stands.
    if (!popup) co_return;
    *busy = false;
    const auto& c = result.change;
    if (result.count > 0 && (c.gems > 0 || c.coins > 0 || c.energy > 0)) {
        // The grant was committed without the profile refresh: the HUD counts it in when it lands.
        signals::gamestate::VisualisationInfo info;
        info.type = signals::gamestate::VisInfoType::shopAnimation;
        info.worldPos = glm::vec3(270, 480, 0);
        signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(c, info);
    }
    if (result.count > 0 || offer->conf->AdsAble) signals::AnyOfferWasPurchaseSignal::dispatch();
    popup->rebuild();
}

}  // namespace

void ShopPopup::showAt(BlockType block, const std::string& message) {
    if (!eng::popups().has("ShopPopup")) {
        eng::logError("shop: no ShopPopup template");
        return;
    }
    auto* view = visible();
    if (!view) {
        auto* popup = eng::popups().get("ShopPopup");
        view = popup ? popup->node().component<ShopPopup>() : nullptr;
        if (!view) return;
        eng::Context::current().service<ShopRegistry>().open = view;
        eng::popups().show(*popup, false);
    }
    eng::logInfo("shop popup: open at {}", db::propSO::ShopBlock::typeName(block));
    {
        view->rebuild();
        view->scrollTo(block);
        view->message_->setText(message);
        view->message_->node().setActive(!message.empty());
    }
}

ShopPopup* ShopPopup::visible() {
    auto* open = eng::Context::current().service<ShopRegistry>().open.get();
    return open && open->node().activeInHierarchy() ? open : nullptr;
}

void ShopPopup::load(const eng::Props&) {
    list_ = &eng::bindChild<eng::RecyclingList>(node(), "List");
    message_ = &eng::bindChild<eng::Label>(node(), "Message");
    close_ = &eng::bindChild<eng::Button>(node(), "Close");
    eng::bindChild<eng::Label>(node(), "Title").setText(shopText("label_Shop"));
}

void ShopPopup::onEnable() {
    bought_ = false;
    clicks_.push_back(close_->onClick.connect([this] { close(); }));
    connections_.push_back(signals::AnyOfferWasPurchaseSignal::connect([this] { bought_ = true; }));
    connections_.push_back(
        signals::AllShopOffersInBlockWereRefreshedSignal::connect([this](std::optional<BlockType>) { rebuild(); }));
    eng::Handle<ShopPopup> self(this);
    list_->setDataSource({[self] { return self ? self->rowCount() : 0; },
                          [self](eng::Node& content) -> eng::Node& { return self->makeRow(content); },
                          [self](eng::Node& cell, int i) {
                              if (self) self->bindRow(cell, i);
                          }});
    rebuild();
}

void ShopPopup::onDisable() {
    clicks_.clear();
    tileClicks_.clear();
    connections_.clear();
}

void ShopPopup::close() {
    signals::ShopHideSignal::dispatch(bought_);
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

void ShopPopup::rebuild() {
    rows_.clear();
    auto* system = currentShopSystem();
    if (system && system->getShopIsReady()) {
        for (const auto& block : system->getAvailableShopBlocks())
            for (int first = 0; first < static_cast<int>(block->offers.size()); first += kTilesPerRow)
                rows_.push_back({block, first});
    }
    // Fresh rows every time: the block set may have shrunk under the old cells.
    if (list_) list_->reload();
}

void ShopPopup::scrollTo(BlockType block) { pendingScroll_ = block; }

void ShopPopup::onLateUpdate(float) {
    if (!pendingScroll_) return;
    const auto block = *pendingScroll_;
    pendingScroll_.reset();
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[i].block->conf->blockType == block) {
            list_->scrollToIndex(i, 0.3f);
            return;
        }
}

eng::Node& ShopPopup::makeRow(eng::Node& content) { return eng::templates().instantiate("shop/ShopRow", content); }

void ShopPopup::bindRow(eng::Node& cell, int index) {
    if (index < 0 || index >= rowCount()) return;
    const auto& row = rows_[index];
    auto& title = eng::bindChild<eng::Label>(cell, "Header/Title");
    child(cell, "Header").setActive(row.first == 0);
    title.setText(shopText(blockTitleKey(row.block->conf->blockType)));
    for (int t = 0; t < kTilesPerRow; ++t) {
        auto& tile = child(cell, fmt::format("Tiles/Tile{}", t));
        const int i = row.first + t;
        const bool has = i < static_cast<int>(row.block->offers.size());
        tile.setActive(has);
        if (has) bindTile(tile, row.block->offers[i]);
    }
}

void ShopPopup::bindTile(eng::Node& tile, const ShopOfferPtr& offer) {
    const auto& conf = *offer->conf;
    eng::bindChild<eng::Image>(tile, "Icon").setSprite(offerPicture(conf));
    const bool stocked = conf.isConsumable();
    eng::bindChild<eng::Label>(tile, "Amount")
        .setText(stocked && offer->consumable
                     ? fmt::format("{} {}", shopText("label_Leftover"), offer->consumable->amount)
                     : fmt::format("x{}", conf.chipAmount));
    auto& price = eng::bindChild<eng::Label>(tile, "Buy/Label");
    auto& gem = child(tile, "Buy/Gem");
    auto& button = eng::bindChild<eng::Button>(tile, "Buy");
    const bool advertsUsed = conf.AdsAble && (!offer->state || offer->state->amountAvailableForAds <= 0);
    const bool soldOut = !offer->hasSomeToBuy() || advertsUsed;
    price.setText(soldOut ? shopText("label_OutOfStock") : priceText(conf, offer->state && offer->state->isOnSale));
    gem.setActive(!soldOut && !conf.AdsAble && conf.costMoney <= 0 && conf.costGems > 0);
    child(tile, "Buy/Advert").setActive(!soldOut && conf.AdsAble);
    button.interactable = !soldOut && !busy_;
    if (auto* group = tile.component<eng::CanvasGroup>()) group->alpha = soldOut ? 0.5f : 1.f;
    // A reused cell drops its last binding's click: only the offer shown now may be bought.
    tileClicks_[&tile] = button.onClick.connect([this, offer] { buy(offer); });
}

void ShopPopup::buy(ShopOfferPtr offer) {
    auto* system = currentShopSystem();
    if (busy_ || !system) return;
    busy_ = true;
    eng::spawn(runPurchase(eng::Handle<ShopPopup>(this), system, std::move(offer), &busy_));
}

}  // namespace quorbel::qarn::shop
