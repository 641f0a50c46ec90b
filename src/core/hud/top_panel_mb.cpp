#include "core/hud/top_panel_mb.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "platform/services.hpp"
#include "services/game_play_statistics.hpp"
#include "services/service_popups.hpp"
#include "shop/shop_popups.hpp"
#include "shop/shop_system.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

void TopPanelMB::load(const eng::Props& props) {
    energyWidget = &eng::bindChild<EnergyWidget>(node(), "EnergyWidget");
    coinsWidget = &eng::bindChild<CoinsWidget>(node(), "CoinsWidget");
    gemsWidget = &eng::bindChild<GemsWidget>(node(), "GemsWidget");
    _cartBtn = &eng::bindChild<eng::Button>(node(), "CartButton");
    eng::bindChild<eng::CanvasGroup>(node(), "CartButton");
    badge_ = &eng::bindNode(node(), "CartButton/Badge");
    _cartBtnOSDAnimator = eng::bindNode(node(), "CartButton").component<eng::Animator>();
    infoMessageParentTransform = &eng::bindNode(node(), props.get<std::string>("infoMessageParent", "MessageParent"));
    infoMessageTemplate = props.get<std::string>("infoMessageTemplate", infoMessageTemplate);
    if (!eng::templates().has(infoMessageTemplate)) props.fail("infoMessageTemplate", "names no template");
}

void TopPanelMB::onEnable() {
    if (auto* b = _cartBtn.get()) cartClick_ = b->onClick.connect([this] { onCartClick(); });
    listen<signals::ShowCartButtonTutorialSignal>([this] {
        if (auto* b = _cartBtn.get()) b->node().setActive(true);
    });
    signals::binding::RegisterTopPanelMBSignal::dispatch(eng::Handle<TopPanelMB>(this));
    listen<signals::RefreshGameStateSignal>([this](db::GameState* gs) {
        if (gs) SetupIndicators(*gs);
    });
    listen<signals::ShowShopSignal>([this](BlockType block) { onShowShop(block); });
    listen<signals::ShowShopWithMessageSignal>([this](BlockType block, glm::vec3, shop::InfoMessageType type) {
        using T = shop::InfoMessageType;
        if (type == T::mergeField || type == T::energyPopup || type == T::hierarchyPopup)
            startRoutine(messageRoutine(block, infoMessageParentTransform));
    });
    listen<signals::PlayerProfileChangeVisualisationFinishedSignal>(
        [this](const db::PlayerProfileDiff& d, const signals::gamestate::VisualisationInfo& i) {
            onVisualisationFinished(d, i);
        });
    listen<signals::ShopBlockOffersUpdatedSignal>([this](std::optional<BlockType> block) {
        if (block && *block == BlockType::DAILYDEALS && AppInfo::GetIsShopTutorialStepCompleted()) setBadge(true);
    });
    listen<signals::DailyDealsTimerStartedSignal>([this] {
        if (AppInfo::GetIsShopTutorialStepCompleted()) setBadge(true);
    });
    if (auto* gs = AppInfo::gameState()) SetupIndicators(*gs);
}

void TopPanelMB::onDisable() {
    cartClick_.reset();
    signals::binding::UnregisterTopPanelMBSignal::dispatch();
}

void TopPanelMB::SetupIndicators(db::GameState& gs) { settle(gs); }

void TopPanelMB::settle(db::GameState& gs) {
    const auto pp = gs.pp();
    auto& coins = *coinsWidget;
    const auto extra = coins.GetAdditionalValue().coins > 0 ? coins.GetAdditionalValue().coins : 0;
    energyWidget->SetIndicatorValue(pp.energy - energyWidget->indicatorAnimation().pending(), false);
    coins.SetIndicatorValue(pp.coins - coins.indicatorAnimation().pending() - extra, false);
    gemsWidget->SetIndicatorValue(pp.gems - gemsWidget->indicatorAnimation().pending(), false);
}

void TopPanelMB::onVisualisationFinished(const db::PlayerProfileDiff& diff,
                                         const signals::gamestate::VisualisationInfo& info) {
    auto& coins = *coinsWidget;
    // An undone sale whose coins are still flying: the flight no longer carries anything.
    if (diff.coins != 0 && info.type == VisInfoType::undoSellChip) coins.TryDequeueResource(VisInfoType::sellChip);
    // Coins granted without a flight join the number at the next arrival.
    if (diff.coins != 0 && coins.GetAdditionalValue().coins > 0) coins.SetAdditionalValue({});
    if (auto* gs = AppInfo::gameState()) settle(*gs);
}

namespace {
shop::ShopSystem* shopSystem() {
    auto* conf = AppInfo::conf();
    return conf ? conf->shopSystem : nullptr;
}
}  // namespace

void TopPanelMB::onShowShop(BlockType block) {
    if (block == BlockType::ENERGY) {
        if (shop::ShopPopups::IsShopVisible())
            ShowShop(BlockType::ENERGY, false);
        else
            ShowEnergyPopup(true);
        return;
    }
    if (auto* s = shopSystem(); s && s->getShopIsReady()) ShowShop(block, false);
}

void TopPanelMB::ShowEnergyPopup(bool clickedOnEnergyWidget) {
    shop::ShopPopups::ShowEnergyPopup(clickedOnEnergyWidget);
}

void TopPanelMB::ShowShop(BlockType block, bool fromKickGenerator) {
    auto* s = shopSystem();
    if (!s || !s->shopIsPrepared) return;
    if (shop::ShopPopups::ScrollVisibleShopTo(block)) {
        setBadge(false);
        return;
    }
    if (!platform::services().device().reachable()) {
        services::NoInternetPopup::ShowIfNeeded();
        return;
    }
    shop::ShopPopups::ShowShopAt(block, fromKickGenerator);
    setBadge(false);
}

void TopPanelMB::ShowShopWithMessageAtPosition(BlockType block, shop::InfoMessageType, eng::Node* parent) {
    startRoutine(messageRoutine(block, eng::Handle<eng::Node>(parent)));
}

eng::Task<> TopPanelMB::messageRoutine(BlockType block, eng::Handle<eng::Node> parent) {
    if (block == BlockType::ENERGY) {
        ShowEnergyPopup(false);
        co_return;
    }
    if (auto* p = parent.get()) {
        auto& message = eng::templates().instantiate(infoMessageTemplate, *p);
        if (!message.children().empty())
            if (auto* controller = message.children().front()->component<ui::InfoMessageController>())
                controller->Setup(block, shop::InfoMessageType::mergeField);
    }
    ShowShop(block, false);
    co_await eng::nextFrame();
}

void TopPanelMB::onCartClick() {
    SoundSystem::PlaySound("common_Click_Sound");
    startRoutine(cartClickRoutine());
}

eng::Task<> TopPanelMB::cartClickRoutine() {
    if (auto* b = _cartBtn.get()) co_await eng::delay(b->clickAnimationSeconds() * 0.4f);
    if (AppInfo::GetIsShopTutorialStepCompleted()) {
        signals::ShowShopSignal::dispatch(BlockType::OTHER);
        services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::ShopBtn);
    } else if (auto* a = _cartBtnOSDAnimator.get(); a && a->hasParameter("show")) {
        a->setTrigger("show");
    }
}

void TopPanelMB::SetCartButtonActive(bool isActive) {
    auto* b = _cartBtn.get();
    if (!b) return;
    auto* group = b->node().component<eng::CanvasGroup>();
    cartFade_.kill();
    eng::Handle<eng::Button> button(b);
    cartFade_ = eng::tween::fade(*group, isActive ? 1.f : 0.f, 0.5f).onComplete([button, isActive] {
        if (auto* btn = button.get()) btn->interactable = isActive;
    });
}

void TopPanelMB::setBadge(bool shown) {
    if (auto* b = badge_.get()) b->setActive(shown);
}

bool TopPanelMB::cartBadgeShown() const { return badge_ && badge_->activeSelf(); }

}  // namespace quorbel::qarn
