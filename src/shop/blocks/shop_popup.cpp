#include "shop/blocks/shop_popup.hpp"
#include "board/view/ads_widget.hpp"
#include "shop/popups/double_coins_popup.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/app_info.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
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
#include "engine/ui/covers_below.hpp"
#include "engine/ui/cutout_mask.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/recycling_list.hpp"
#include "shop/blocks/offer_view.hpp"
#include "shop/blocks/shop_block_timer_visualiser.hpp"
#include "shop/blocks/shop_block_views.hpp"
#include "shop/blocks/shop_cell_view.hpp"
#include "shop/blocks/shop_scroller_controller.hpp"
#include "shop/blocks/special_offer_block_view.hpp"
#include "shop/blocks/special_offer_item_view.hpp"
#include "shop/icons/piggy_bank_icons_controller.hpp"
#include "shop/icons/piggy_widget.hpp"
#include "shop/icons/store_offer_icons_controller.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/popups/energy_popup.hpp"
#include "shop/popups/energy_popup_offer_widget_view.hpp"
#include "shop/popups/offer_widget.hpp"
#include "shop/popups/piggy_bank_popup.hpp"
#include "shop/popups/special_offer_popup.hpp"
#include "shop/popups/special_offer_view.hpp"
#include "shop/price_format.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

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
    eng::ComponentRegistry::add<ShopBlockBoxesTimerVisualiser>("ShopBlockBoxesTimerVisualiser");
    eng::ComponentRegistry::add<ShopBlockDailyDealsTimerVisualiser>("ShopBlockDailyDealsTimerVisualiser");
    eng::ComponentRegistry::add<ShopBlockEnergyTimerVisualiser>("ShopBlockEnergyTimerVisualiser");
    eng::ComponentRegistry::add<ShopBlockFlashSaleTimerVisualiser>("ShopBlockFlashSaleTimerVisualiser");
    eng::ComponentRegistry::add<ShopBlockSpecialOfferTimerVisualiser>("ShopBlockSpecialOfferTimerVisualiser");
    eng::ComponentRegistry::add<DailyDealsIconTimeVisualiser>("DailyDealsIconTimeVisualiser");
    eng::ComponentRegistry::add<BoostAdsWidget>("BoostAdsWidget");
    eng::ComponentRegistry::add<StoreOfferIconsController>("StoreOfferIconsController");
    eng::ComponentRegistry::add<StoreOfferIcon>("StoreOfferIcon");
    eng::ComponentRegistry::add<StoreOfferIconView>("StoreOfferIconView");
    eng::ComponentRegistry::add<PiggyBankPopup>("PiggyBankPopup");
    eng::ComponentRegistry::add<EnergyPopup>("EnergyPopup");
    eng::ComponentRegistry::add<PiggyBankIcon>("PiggyBankIcon");
    eng::ComponentRegistry::add<PiggyBankIconView>("PiggyBankIconView");
    eng::ComponentRegistry::add<PiggyBankIconsController>("PiggyBankIconsController");
    eng::ComponentRegistry::add<ShopScrollerController>("ShopScrollerController");
    eng::ComponentRegistry::add<OffersBlockView>("OffersBlockView");
    eng::ComponentRegistry::add<BoxesBlockView>("BoxesBlockView");
    eng::ComponentRegistry::add<DailyDealsBlockView>("DailyDealsBlockView");
    eng::ComponentRegistry::add<FlashSaleBlockView>("FlashSaleBlockView");
    eng::ComponentRegistry::add<MagicLightsBlockView>("MagicLightsBlockView");
    eng::ComponentRegistry::add<PiggyBankBlockView>("PiggyBankBlockView");
    eng::ComponentRegistry::add<OfferView>("OfferView");
    eng::ComponentRegistry::add<FlashSaleOfferView>("FlashSaleOfferView");
    eng::ComponentRegistry::add<OfferPriceView>("OfferPriceView");
    eng::ComponentRegistry::add<SpecialOfferBlockView>("SpecialOfferBlockView");
    eng::ComponentRegistry::add<SpecialOfferItemView>("SpecialOfferItemView");
    eng::ComponentRegistry::add<OfferWidget>("OfferWidget");
    eng::ComponentRegistry::add<SpecialOfferView>("SpecialOfferView");
    eng::ComponentRegistry::add<EnergyPopupOfferWidgetView>("EnergyPopupOfferWidgetView");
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

void playShopSfx(SoundSystem::ShopSoundType type) {
    if (auto* sound = AppInfo::soundSystem()) sound->PlayShopSfx(type);
}

SoundSystem::ShopSoundType shopSoundTypeFromName(const std::string& name) {
    using Type = SoundSystem::ShopSoundType;
    static const std::pair<const char*, Type> kNames[] = {
        {"NONE", Type::NONE},   {"COINS", Type::COINS},       {"GEMS", Type::GEMS},
        {"MONEY", Type::MONEY}, {"ENERGY", Type::ENERGY},     {"ADS", Type::ADS},
        {"FREE", Type::FREE},   {"CANT_BUY", Type::CANT_BUY}, {"CLICK", Type::CLICK}};
    for (const auto& [text, type] : kNames)
        if (name == text) return type;
    eng::logError("shop: unknown purchase sound '{}'", name);
    return Type::NONE;
}

std::string shopText(const std::string& key) { return eng::localisation().find(key).value_or(key); }

std::string priceText(const db::propSO::ShopOffer& offer, bool onSale) {
    if (offer.AdsAble) return shopText("label_WatchAdvert");
    if (offer.costMoney > 0) return localizedMoneyPrice(offer.costMoney, offer.isoCurrencyCode);
    const int gems = onSale ? offer.costGemsOnSale : offer.costGems;
    return gems > 0 ? fmt::format("{}", gems) : shopText("label_Free");
}

void ShopPopup::showAt(BlockType block, const std::string& message) {
    if (!eng::popups().has("ShopPopup")) {
        eng::logError("shop: no ShopPopup template");
        return;
    }
    auto* view = visible();
    if (!view) {
        // The shop takes the place of the popup shown now, which is hidden at once.
        view = Show(true, false);
        if (!view) return;
        eng::Context::current().service<ShopRegistry>().open = view;
    }
    eng::logInfo("shop popup: open at {}", db::propSO::ShopBlock::typeName(block));
    if (auto* controller = view->ShopController()) {
        controller->SetTargetShowBlock(false, block);
        controller->RefreshView(true, false, 10);
    }
    // Before the first offer is unlocked the list is empty: the panel says, in its middle, when it
    // fills (a template without that placeholder says it in the message line).
    const bool closed = view->rowCount() == 0;
    auto* placeholder = view->node().find("Container/Closed");
    if (placeholder) placeholder->setActive(closed);
    const std::string shown = message.empty() && closed && !placeholder ? shopText("label_ShopOpensLater") : message;
    view->message_->setText(shown);
    view->message_->node().setActive(!shown.empty());
}

ShopPopup* ShopPopup::visible() {
    auto* open = eng::Context::current().service<ShopRegistry>().open.get();
    return open && open->node().activeInHierarchy() ? open : nullptr;
}

void ShopPopup::load(const eng::Props& props) {
    BasePopup::load(props);
    controller_ = &eng::bindChild<ShopScrollerController>(node(), "List");
    node().addComponent<eng::CoversBelow>().setEnabled(false);
    // The panel is opaque at every size it grows through: the dimmed overlay is drawn only around it.
    if (auto* overlay = node().find("Overlay"); overlay && node().find("Container")) {
        auto& cut = overlay->addComponent<eng::CutoutMask>();
        cut.target = node().find("Container");
        cut.padding = -40;  // inside the panel's rounded corners
    }
    message_ = &eng::bindChild<eng::Label>(node(), "Message");
    messageParentTransform_ = node().find("Container/Messages");
    eng::bindChild<eng::Label>(node(), "Title").setText(shopText("label_Shop"));
    // Which header is up is the list's choice at each rebuild: an event may start or end while the shop is open.
    if (auto* title = node().find("Container/MagicLightsHeader/Title"))
        if (auto* label = title->component<eng::Label>()) label->setText(shopText("label_fireworks"));
}

int ShopPopup::rowCount() const { return controller_ ? controller_->GetNumberOfCells() : 0; }

void ShopPopup::rebuild() {
    if (controller_) controller_->RefreshView(false, false, 10);
}

void ShopPopup::scrollTo(BlockType block) {
    if (!controller_) return;
    controller_->SetTargetShowBlock(false, block);
    controller_->RefreshScrollPosition();
}

void ShopPopup::onEnable() {
    bought_ = false;
    BasePopup::onEnable();
    connections_.push_back(signals::AnyOfferWasPurchaseSignal::connect([this] { bought_ = true; }));
    // Short of gems or coins for an offer in the shop: the message shows at the offer's height
    // and the list goes to the block that sells what is missing.
    connections_.push_back(
        signals::ShowShopWithMessageSignal::connect([this](BlockType block, glm::vec3 position, InfoMessageType type) {
            if (type == InfoMessageType::shop) showShortfall(block, position);
        }));
    if (controller_) controller_->BlockInput();
}

// The shop takes the place of the popups under it from its first frame to its hiding.
void ShopPopup::OnShowAnimationStarted() {
    BasePopup::OnShowAnimationStarted();
    setCoversPopupsBelow(true);
    setPanelsBehindActive(false);
    shownAnnounced_ = true;
    signals::ShopPopupIsShownSignal::dispatch();
}

// Once the shop covers the screen the world behind it is not drawn; it is back as it goes.
void ShopPopup::OnShowAnimationFinished() {
    BasePopup::OnShowAnimationFinished();
    setWorldDrawn(false);
}

void ShopPopup::OnHideAnimationStarted() {
    BasePopup::OnHideAnimationStarted();
    setWorldDrawn(true);
    // However it goes (its button, the tutorial, taken away), it says whether anything was bought.
    // The timers its listeners start on leaving reach the save in one commit.
    auto* gs = AppInfo::gameState();
    auto leaving = gs ? gs->beginAction() : db::UnitOfWork::Holder{};
    signals::ShopHideSignal::dispatch(bought_);
    leaving.done();
    bought_ = false;
    setCoversPopupsBelow(false);
    setPanelsBehindActive(true);
    announceHidden();
}

// While the shop is open the bottom panel takes no touches and the cart button that opens the
// shop fades away; both come back as it goes.
void ShopPopup::setPanelsBehindActive(bool active) {
    if (panelsOff_ == !active) return;
    panelsOff_ = !active;
    Interaction::SetBottomPanelInteractable(active);
    if (auto* top = AppInfo::topPanelMB()) top->SetCartButtonActive(active);
}

void ShopPopup::showShortfall(BlockType block, glm::vec3 position) {
    // The top panel shows every not-enough message; the shop only lends it its message place.
    if (auto* top = AppInfo::topPanelMB())
        top->ShowShopWithMessageAtPosition(block, position, InfoMessageType::shop, messageParentTransform_.get());
    else
        scrollTo(block);
}

void ShopPopup::announceHidden() {
    if (!shownAnnounced_) return;
    shownAnnounced_ = false;
    signals::ShopPopupIsHiddenSignal::dispatch();
}

void ShopPopup::setCoversPopupsBelow(bool covers) {
    if (auto* cover = node().component<eng::CoversBelow>()) cover->setEnabled(covers);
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
    setCoversPopupsBelow(false);
    setPanelsBehindActive(true);
    announceHidden();
    connections_.clear();
    BasePopup::onDisable();
}

}  // namespace quorbel::qarn::shop
