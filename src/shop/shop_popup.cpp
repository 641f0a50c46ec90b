#include "shop/shop_popup.hpp"
#include "shop/ads_widget.hpp"
#include "shop/double_coins_popup.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/recycling_list.hpp"
#include "shop/energy_popup.hpp"
#include "shop/piggy_bank_controller.hpp"
#include "shop/piggy_bank_popup.hpp"
#include "shop/piggy_widget.hpp"
#include "shop/shop_block_timer_visualiser.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/special_offer_popup.hpp"
#include "shop/store_offer_icons_controller.hpp"
#include "state/config/records.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/view/marks/tutorial_marked_ui_element.hpp"

namespace quorbel::qarn::shop {

ShopSystem* currentShopSystem() { return eng::Context::current().service<ShopRegistry>().system; }

void registerShopComponents() {
    eng::ComponentRegistry::add<ShopPopup>("ShopPopup");
    eng::ComponentRegistry::add<ShowShopButton>("ShowShopButton");
    eng::ComponentRegistry::add<DoubleCoinsPopup>("DoubleCoinsPopup");
    eng::ComponentRegistry::add<SpecialOfferPopup>("SpecialOfferPopup");
    eng::ComponentRegistry::add<AdsWidget>("AdsWidget");
    eng::ComponentRegistry::add<PiggyWidget>("PiggyWidget");
    eng::ComponentRegistry::add<ShopBlockTimerVisualiser>("ShopBlockTimerVisualiser");
    eng::ComponentRegistry::add<BoostAdsWidget>("BoostAdsWidget");
    eng::ComponentRegistry::add<StoreOfferIconsController>("StoreOfferIconsController");
    eng::ComponentRegistry::add<StoreOfferIcon>("StoreOfferIcon");
    eng::ComponentRegistry::add<StoreOfferIconView>("StoreOfferIconView");
    eng::ComponentRegistry::add<PiggyBankPopup>("PiggyBankPopup");
    eng::ComponentRegistry::add<EnergyPopup>("EnergyPopup");
    eng::ComponentRegistry::add<PiggyBankIcon>("PiggyBankIcon");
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

void playShopSound(const char* clip) {
    if (auto* sound = AppInfo::soundSystem()) sound->playSfx(clip);
}

const char* purchaseSound(const BuyResult& result) {
    if (result.count <= 0) return "common_EmptyGenerator_Sound";  // refused or not paid
    if (result.change.gems > 0) return "common_AddingGems_Sound";
    if (result.change.coins > 0) return "common_AddingCoins_Sound";
    if (result.change.energy > 0) return "common_AddingEnergy_Sound";
    return "common_CollectChip_Sound";
}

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

std::string countdownText(std::int32_t seconds) {
    seconds = std::max(0, seconds);
    const int hours = seconds / 3600, minutes = (seconds % 3600) / 60;
    if (hours > 0)
        return fmt::format("{}{} {:02}{}", hours, shopText("label_Hours"), minutes, shopText("label_Minutes"));
    return fmt::format("{}{}", std::max(1, minutes), shopText("label_Minutes"));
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
        case BlockType::PIGGYBANK:
            return "label_PiggyBank";
        default:
            return "label_Shop";
    }
}

std::string chipPicture(const std::string& chip) {
    if (chip.find("energyinfinity") != std::string::npos) return "sprites/ui/icons/energy_infinity";
    return "sprites/chipsSprites/" + chip;
}

eng::Task<> runBundlePurchase(eng::Handle<ShopPopup> popup, ShopSystem* system, ShopOfferPtr offer, bool piggy,
                              bool* busy) {
    const bool bought = piggy ? co_await system->buyPiggyBank(offer) : co_await system->buySpecialOffer(offer);
    playShopSound(bought ? "common_AddingGems_Sound" : "common_EmptyGenerator_Sound");
    if (!popup) co_return;
    *busy = false;
    if (bought) signals::AnyOfferWasPurchaseSignal::dispatch();
    popup->rebuild();
}

/// The portrait of the first open order that waits for this chip, or for the chip it merges into.
std::optional<std::string> waitingCharacter(const std::string& chip) {
    const auto* hierarchy = AppInfo::getHierarchyByChipTextId(chip);
    const db::Chip* next = nullptr;
    if (hierarchy)
        for (std::size_t i = 0; i + 1 < hierarchy->chips.size(); ++i)
            if (hierarchy->chips[i] && hierarchy->chips[i]->name == chip) next = hierarchy->chips[i + 1];
    for (const auto* order : AppInfo::getCurrentTasks(AppInfo::TaskType::Order))
        for (const auto& target : order->collectTargets)
            if (target.chipTextID == chip || (next && target.chipTextID == next->name)) {
                std::string id = order->characterIconTextID;
                if (const auto at = id.rfind('_'); at != std::string::npos) id = id.substr(at + 1);
                if (!id.empty()) return "sprites/characterIcon/" + id + "_happy";
            }
    return std::nullopt;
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
    playShopSound(purchaseSound(result));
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
    if (result.count > 0)
        popup->PlaySuccessPurchaseAnimation(*offer->conf);
    else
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
    scrollable_ = list_->vertical;
}

// While the tutorial's gift step runs the list stays where it opened, so the lit gift stays in
// view; the lock comes a second after opening, once the list has reached its block.
void ShopPopup::gateScrollByTutorial() {
    if (!list_) return;
    if (AppInfo::GetIsShopScrollBockedByTutorial())
        startRoutine(lockScrollLater());
    else
        list_->vertical = scrollable_;
}

eng::Task<> ShopPopup::lockScrollLater() {
    co_await eng::delay(1.0f);
    if (!list_ || !AppInfo::GetIsShopScrollBockedByTutorial()) co_return;
    list_->stop();
    list_->vertical = false;
}

// The tutorial settles its steps on the same purchase signal: ask it a frame later.
eng::Task<> ShopPopup::regateScrollNextFrame() {
    co_await eng::nextFrame();
    gateScrollByTutorial();
}

void ShopPopup::onEnable() {
    bought_ = false;
    clicks_.push_back(close_->onClick.connect([this] { close(); }));
    // Once the shop covers the screen the world behind it is not drawn; it is back as it goes.
    if (auto* popup = node().component<eng::Popup>()) {
        connections_.push_back(popup->showFinished.connect([this] { setWorldDrawn(false); }));
        connections_.push_back(popup->hideStarted.connect([this] { setWorldDrawn(true); }));
    }
    connections_.push_back(signals::AnyOfferWasPurchaseSignal::connect([this] { bought_ = true; }));
    connections_.push_back(signals::OfferWasBoughtTutorialSignal::connect(
        [this](const std::string&) { startRoutine(regateScrollNextFrame()); }));
    connections_.push_back(
        signals::AllShopOffersInBlockWereRefreshedSignal::connect([this](std::optional<BlockType>) { rebuild(); }));
    connections_.push_back(
        signals::SomeShopOffersInBlockWereRefreshedSignal::connect([this](std::optional<BlockType>) { rebuild(); }));
    connections_.push_back(
        signals::ShopBlockOffersUpdatedSignal::connect([this](std::optional<BlockType>) { rebuild(); }));
    connections_.push_back(
        signals::ShopOfferStateUpdatedSignal::connect([this](BlockType, const std::string&) { rebuild(); }));
    connections_.push_back(signals::ShopBlockForAdsRefreshedSignal::connect([this](BlockType) { rebuild(); }));
    connections_.push_back(signals::PiggyBankGemsCountChangedSignal::connect([this](std::int32_t) { rebuild(); }));
    eng::Handle<ShopPopup> self(this);
    list_->setDataSource({[self] { return self ? self->rowCount() : 0; },
                          [self](eng::Node& content) -> eng::Node& { return self->makeRow(content); },
                          [self](eng::Node& cell, int i) {
                              if (self) self->bindRow(cell, i);
                          }});
    rebuild();
    gateScrollByTutorial();
}

void ShopPopup::setWorldDrawn(bool drawn) {
    if (drawn) {
        for (auto& camera : hiddenCameras_)
            if (camera) camera->setEnabled(true);
        hiddenCameras_.clear();
        return;
    }
    // The interface's canvases draw without a camera: every camera shows the world.
    std::vector<eng::Camera*> cameras;
    eng::world().root().componentsInChildren(cameras);
    for (auto* camera : cameras)
        if (camera->enabled()) {
            camera->setEnabled(false);
            hiddenCameras_.emplace_back(camera);
        }
}

void ShopPopup::onDisable() {
    setWorldDrawn(true);
    clicks_.clear();
    tileClicks_.clear();
    purchaseAnimation_.kill();
    connections_.clear();
}

void ShopPopup::close() {
    signals::ShopHideSignal::dispatch(bought_);
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

void ShopPopup::rebuild() {
    rows_.clear();
    tileOffers_.clear();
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
    // Rows are named after what they show, so a reused cell reads as its block in a tree dump.
    cell.setName(fmt::format("ShopRow_{}_{}", db::propSO::ShopBlock::typeName(row.block->conf->blockType),
                             row.first / kTilesPerRow));
    child(cell, "Header").setActive(row.first == 0);
    bindHeader(cell, row.block);
    const auto type = row.block->conf->blockType;
    const bool wide = type == BlockType::SPECIALOFFER || type == BlockType::PIGGYBANK;
    child(cell, "Tiles").setActive(!wide);
    child(cell, "Wide").setActive(wide);
    if (wide) {
        bindWide(child(cell, "Wide"), row.block);
        return;
    }
    for (int t = 0; t < kTilesPerRow; ++t) {
        auto& tile = child(cell, fmt::format("Tiles/Tile{}", t));
        const int i = row.first + t;
        const bool has = i < static_cast<int>(row.block->offers.size());
        tile.setActive(has);
        if (has) bindTile(tile, row.block->offers[i]);
    }
}

void ShopPopup::bindHeader(eng::Node& cell, const ShopBlockPtr& block) {
    auto* system = currentShopSystem();
    const auto type = block->conf->blockType;
    eng::bindChild<eng::Label>(cell, "Header/Title").setText(shopText(blockTitleKey(type)));
    std::optional<std::int32_t> left;
    if (system)
        left = type == BlockType::SPECIALOFFER ? system->specialOfferSecondsLeft() : system->blockSecondsLeft(type);
    auto& timer = child(cell, "Header/Timer");
    timer.setActive(left.has_value() && type != BlockType::ENERGY);
    if (auto* visualiser = timer.component<ShopBlockTimerVisualiser>()) visualiser->setBlockType(type);
    // A refresh for an advert is offered while the period has some left.
    const int refreshes = system ? system->getRefreshForAdsAvailable(type) : 0;
    auto& refresh = child(cell, "Header/Refresh");
    refresh.setActive(refreshes > 0);
    eng::bindChild<eng::Label>(cell, "Header/Refresh/Count").setText(fmt::format("{}", refreshes));
    auto& button = eng::bindChild<eng::Button>(cell, "Header/Refresh");
    button.interactable = !busy_;
    tileClicks_[&refresh] =
        button.onClick.connect([type] { signals::AskToRefreshShopBlockForAdsSignal::dispatch(type); });
}

void ShopPopup::bindWide(eng::Node& wide, const ShopBlockPtr& block) {
    if (block->offers.empty()) return;
    if (block->conf->blockType == BlockType::PIGGYBANK)
        bindPiggyBank(wide, block->offers.front());
    else
        bindSpecialOffer(wide, block->offers.front());
}

void ShopPopup::bindSpecialOffer(eng::Node& wide, const ShopOfferPtr& offer) {
    auto* system = currentShopSystem();
    if (!system) return;
    const auto bundle = system->specialOfferBundle(offer->conf->name);
    for (int i = 0; i < 3; ++i) {
        auto& chip = child(wide, fmt::format("Chip{}", i));
        const bool has = i < static_cast<int>(bundle.size());
        chip.setActive(has);
        if (!has) continue;
        const auto& part = bundle[static_cast<std::size_t>(i)];
        chip.component<eng::Image>()->setSprite(chipPicture(part.chip));
        const bool infinite = part.chip.find("energyinfinity") != std::string::npos;
        const int hours = part.amount / 3600;
        eng::bindChild<eng::Label>(chip, "Amount")
            .setText(infinite ? fmt::format("{} {}", hours,
                                            shopText(hours == 1 ? "label_HourFullTitle" : "label_HoursFullTitle"))
                              : fmt::format("x{}", part.amount));
    }
    const auto* so = system->GetSpecialOfferConfigByOfferID(offer->conf->name);
    const int discount = so ? so->discountAmount : 0;
    child(wide, "Discount").setActive(discount > 0 && discount < 100);
    eng::bindChild<eng::Label>(wide, "Discount/Label").setText(fmt::format("-{}%", discount));
    eng::bindChild<eng::Label>(wide, "Message").setText(shopText(offer->conf->name + "_name"));
    eng::bindChild<eng::Label>(wide, "Buy/Label").setText(priceText(*offer->conf, false));
    auto& button = eng::bindChild<eng::Button>(wide, "Buy");
    button.interactable = !busy_;
    if (auto* group = wide.component<eng::CanvasGroup>()) group->alpha = 1.f;
    tileClicks_[&wide] = button.onClick.connect([this, offer] { buyBundle(offer, false); });
}

void ShopPopup::bindPiggyBank(eng::Node& wide, const ShopOfferPtr& offer) {
    auto* system = currentShopSystem();
    if (!system) return;
    auto& piggy = system->piggyBank();
    child(wide, "Chip0").setActive(false);
    child(wide, "Chip2").setActive(false);
    auto& chip = child(wide, "Chip1");
    chip.setActive(true);
    chip.component<eng::Image>()->setSprite("sprites/chipsSprites/piggybank_01");
    eng::bindChild<eng::Label>(chip, "Amount")
        .setText(fmt::format("{} / {}", piggy.GetGemsCount(), piggy.GemsTarget()));
    child(wide, "Discount").setActive(false);
    const char* state = piggy.IsFull()       ? "label_piggybank_full"
                        : piggy.ReadyToBuy() ? "label_piggybank_available"
                                             : "label_piggybak_notavailable";
    eng::bindChild<eng::Label>(wide, "Message").setText(shopText(state));
    eng::bindChild<eng::Label>(wide, "Buy/Label").setText(priceText(*offer->conf, false));
    auto& button = eng::bindChild<eng::Button>(wide, "Buy");
    button.interactable = !busy_ && piggy.ReadyToBuy();
    if (auto* group = wide.component<eng::CanvasGroup>()) group->alpha = piggy.ReadyToBuy() ? 1.f : 0.6f;
    tileClicks_[&wide] = button.onClick.connect([this, offer] { buyBundle(offer, true); });
}

void ShopPopup::bindTile(eng::Node& tile, const ShopOfferPtr& offer) {
    const auto& conf = *offer->conf;
    eng::bindChild<eng::Image>(tile, "Icon").setSprite(offerPicture(conf));
    const auto waiting = conf.shopBlock && conf.shopBlock->blockType == BlockType::FLASHSALE
                             ? waitingCharacter(conf.chipTextID)
                             : std::nullopt;
    child(tile, "Portrait").setActive(waiting.has_value());
    if (waiting) eng::bindChild<eng::Image>(tile, "Portrait/Face").setSprite(*waiting);
    const bool stocked = conf.isConsumable();
    // NOLINTBEGIN(bugprone-unchecked-optional-access): each row is checked first, on the same offer
    eng::bindChild<eng::Label>(tile, "Amount")
        .setText(stocked && offer->consumable
                     ? fmt::format("{} {}", shopText("label_Leftover"), offer->consumable->amount)
                     : fmt::format("x{}", conf.chipAmount));
    auto& price = eng::bindChild<eng::Label>(tile, "Buy/Label");
    auto& gem = child(tile, "Buy/Gem");
    auto& button = eng::bindChild<eng::Button>(tile, "Buy");
    auto* system = currentShopSystem();
    const bool advertsOff = conf.AdsAble && !(system && system->adsAllowed());
    const bool advertsUsed = conf.AdsAble && (advertsOff || !offer->state || offer->state->amountAvailableForAds <= 0);
    const bool soldOut = !offer->hasSomeToBuy() || advertsUsed;
    const bool onSale = offer->state && offer->state->isOnSale;
    // NOLINTEND(bugprone-unchecked-optional-access)
    price.setText(soldOut ? shopText("label_OutOfStock") : priceText(conf, onSale));
    gem.setActive(!soldOut && !conf.AdsAble && conf.costMoney <= 0 &&
                  (onSale ? conf.costGemsOnSale : conf.costGems) > 0);
    child(tile, "Buy/Advert").setActive(!soldOut && conf.AdsAble);
    // The tutorial knows each tile by its offer's name, and may keep it from being bought.
    auto* mark = button.node().component<tutorial::TutorialMarkedUIElement>();
    if (mark) mark->SetTextID(conf.name);
    button.interactable = !soldOut && !busy_ && !(mark && mark->interactionIsBlocked);
    if (auto* group = tile.component<eng::CanvasGroup>()) group->alpha = soldOut ? 0.5f : 1.f;
    // A reused cell drops its last binding's click: only the offer shown now may be bought.
    tileClicks_[&tile] = button.onClick.connect([this, offer] { buy(offer); });
    tileOffers_[&tile] = {eng::Handle<eng::Node>(&tile), &conf};
}

void ShopPopup::PlaySuccessPurchaseAnimation(const db::propSO::ShopOffer& conf) {
    // A purchase punch is finished before the next starts, so a tile never runs two at once.
    purchaseAnimation_.complete();
    eng::Node* tile = nullptr;
    for (auto& [key, entry] : tileOffers_)
        if (entry.second == &conf && entry.first && entry.first->activeInHierarchy()) tile = entry.first.get();
    auto* icon = tile ? tile->find("Icon") : nullptr;
    if (!icon) {
        rebuild();
        return;
    }
    eng::Handle<ShopPopup> self(this);
    auto punch = eng::tween::sequence();
    punch.append(eng::tween::punchScale(*icon, {0.2f, 0.2f}, 0.4f, 6, 1.f));
    // The flash sale's stock label punches with its picture.
    if (auto* amount = tile->find("Amount");
        amount && conf.shopBlock && conf.shopBlock->blockType == BlockType::FLASHSALE)
        punch.join(eng::tween::punchScale(*amount, {0.3f, 0.3f}, 0.4f, 6, 1.f));
    punch.onComplete([self] {
        if (self) self->rebuild();
    });
    punch.link(*icon);
    purchaseAnimation_ = punch;
}

void ShopPopup::buyBundle(ShopOfferPtr offer, bool piggy) {
    auto* system = currentShopSystem();
    if (busy_ || !system) return;
    busy_ = true;
    eng::spawn(runBundlePurchase(eng::Handle<ShopPopup>(this), system, std::move(offer), piggy, &busy_));
}

void ShopPopup::buy(ShopOfferPtr offer) {
    auto* system = currentShopSystem();
    if (busy_ || !system) return;
    playShopSound("common_Click_Sound");
    busy_ = true;
    eng::spawn(runPurchase(eng::Handle<ShopPopup>(this), system, std::move(offer), &busy_));
}

}  // namespace quorbel::qarn::shop
