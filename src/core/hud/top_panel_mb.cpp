/*
 * Keeps three resource counters in step with the player profile and routes shop requests to the
 * shop, the energy popup or a message. Refreshes and finished flights end in SetupIndicators; shop
 * signals pass through onShowShop or messageRoutine. A cart tap sends ShowShopSignal, which comes
 * back to this panel's own listener. load must bind the counters before onEnable runs, because
 * SetupIndicators uses them directly.
 */
#include "core/hud/top_panel_mb.hpp"

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/hud/chapter_widget.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/inject_service.hpp"
#include "core/popups/service_popups.hpp"
#include "core/shop_port.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/tutorial_signals.hpp"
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
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

void TopPanelMB::load(const eng::Props& props) {
    energyWidget = &eng::bindChild<EnergyWidget>(node(), "EnergyWidget");
    coinsWidget = &eng::bindChild<CoinsWidget>(node(), "CoinsWidget");
    gemsWidget = &eng::bindChild<GemsWidget>(node(), "GemsWidget");
    _cartBtn = &eng::bindChild<eng::Button>(node(), "CartButton");
    // SetCartButtonActive relies on this group being on the cart button's node, as it fades the
    // group's alpha.
    eng::bindChild<eng::CanvasGroup>(node(), "CartButton");
    shopCartButton = &eng::bindChild<ShopCartButton>(node(), "CartButton");
    // The badge stands on the bottom bar, clear of the map's buildings; the panel still owns it.
    chapterWidget = &eng::bindChild<ChapterWidget>(node().parent() ? *node().parent() : node(), "ChapterWidget");
    _cartBtnOSDAnimator = eng::bindNode(node(), "CartButton").component<eng::Animator>();
    infoMessageParentTransform = &eng::bindNode(node(), props.get<std::string>("infoMessageParent", "MessageParent"));
    infoMessageTemplate = props.get<std::string>("infoMessageTemplate", infoMessageTemplate);
    // A wrong template name is reported at load, not when the first message is due.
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
    // The three types accepted here all show the mergeField message under the panel's own message
    // parent. The signal's position is dropped, since messageRoutine uses one only for the shop
    // type.
    listen<signals::ShowShopWithMessageSignal>([this](BlockType block, glm::vec3, shop::InfoMessageType type) {
        using T = shop::InfoMessageType;
        if (type == T::mergeField || type == T::energyPopup || type == T::hierarchyPopup)
            startRoutine(messageRoutine(block, {}, T::mergeField, infoMessageParentTransform));
    });
    listen<signals::PlayerProfileChangeVisualisationFinishedSignal>(
        [this](const db::PlayerProfileDiff& d, const signals::gamestate::VisualisationInfo& i) {
            onVisualisationFinished(d, i);
        });
    // An update that names no block, or another block, leaves the badge alone. Before the shop
    // step of the tutorial is completed the badge stays off, here and when the deals timer starts.
    listen<signals::ShopBlockOffersUpdatedSignal>([this](std::optional<BlockType> block) {
        if (block && *block == BlockType::DAILYDEALS && AppInfo::GetIsShopTutorialStepCompleted())
            shopCartButton->ShowBadge();
    });
    listen<signals::DailyDealsTimerStartedSignal>([this] {
        if (AppInfo::GetIsShopTutorialStepCompleted()) shopCartButton->ShowBadge();
    });
    // Changes still flying belong to the save that was replaced; the new one is shown as it is.
    listen<signals::GameStateReinitializedSignal>([this] {
        // Queues and extra coins are cleared before SetupIndicators. With anything left in them,
        // the new save's numbers would be reduced by changes that belong to the old one.
        for (AIndicatorWidget* w :
             {static_cast<AIndicatorWidget*>(energyWidget.get()), static_cast<AIndicatorWidget*>(coinsWidget.get()),
              static_cast<AIndicatorWidget*>(gemsWidget.get())})
            if (w) w->indicatorAnimation().ClearQueues();
        if (auto* c = coinsWidget.get()) c->SetAdditionalValue({});
        if (auto* gs = AppInfo::gameState()) SetupIndicators(*gs);
    });
    // Fills the counters at once from the current state, without waiting for the next refresh
    // signal.
    if (auto* gs = AppInfo::gameState()) SetupIndicators(*gs);
}

void TopPanelMB::onDisable() {
    cartClick_.reset();
    signals::binding::UnregisterTopPanelMBSignal::dispatch();
}

// Coins granted without a flight, still held back from the counter. A negative amount counts as 0,
// so it can never raise the number shown.
int TopPanelMB::coinsWithoutFlight() const {
    const auto extra = coinsWidget->GetAdditionalValue().coins;
    return extra > 0 ? extra : 0;
}

bool TopPanelMB::TryToSetEnergyBeforeQueue(db::GameState& gs) {
    auto& w = *energyWidget;
    if (w.indicatorAnimation().GetPPDiffQueue().empty()) return false;
    _currentValueEnergy = w.restingValue(gs.pp().energy);
    w.SetIndicatorValue(_currentValueEnergy, false);
    return true;
}

// Both reductions apply here: the coins held back are taken off the profile first, then
// restingValue accounts for the queued changes. An empty queue returns false and leaves the
// counter to SetupIndicators.
bool TopPanelMB::TryToSetCoinsBeforeQueue(db::GameState& gs) {
    auto& w = *coinsWidget;
    if (w.indicatorAnimation().GetPPDiffQueue().empty()) return false;
    _currentValueCoins = w.restingValue(gs.pp().coins - coinsWithoutFlight());
    w.SetIndicatorValue(_currentValueCoins, false);
    return true;
}

bool TopPanelMB::TryToSetGemsBeforeQueue(db::GameState& gs) {
    auto& w = *gemsWidget;
    if (w.indicatorAnimation().GetPPDiffQueue().empty()) return false;
    _currentValueGems = w.restingValue(gs.pp().gems);
    w.SetIndicatorValue(_currentValueGems, false);
    return true;
}

void TopPanelMB::SetupIndicators(db::GameState& gs) {
    // Every counter is set on every refresh: one counter with flights on their way must not keep
    // the others from taking a spend that happened meanwhile.
    const auto pp = gs.pp();
    if (!TryToSetEnergyBeforeQueue(gs)) {
        _currentValueEnergy = 0;
        energyWidget->SetIndicatorValue(pp.energy, false);
    }
    // With no queue, only the coins held back are subtracted: a profile of 500 with 50 granted
    // without a flight shows 450.
    if (!TryToSetCoinsBeforeQueue(gs)) {
        _currentValueCoins = 0;
        coinsWidget->SetIndicatorValue(pp.coins - coinsWithoutFlight(), false);
    }
    if (!TryToSetGemsBeforeQueue(gs)) {
        _currentValueGems = 0;
        gemsWidget->SetIndicatorValue(pp.gems, false);
    }
}

// Runs when a profile change has finished showing. The queue and the extra coins are settled first
// and the counters set last, so SetupIndicators already sees the coins released by this arrival.
void TopPanelMB::onVisualisationFinished(const db::PlayerProfileDiff& diff,
                                         const signals::gamestate::VisualisationInfo& info) {
    auto& coins = *coinsWidget;
    // An undone sale whose coins are still flying: that flight no longer carries anything.
    if (diff.coins != 0 && info.type == VisInfoType::undoSellChip)
        if (!coins.TryDequeueResource(VisInfoType::sellChip))
            coins.indicatorAnimation().DropLatest(VisInfoType::sellChip);
    // Coins granted without a flight join the number at the next arrival.
    if (diff.coins != 0 && coins.GetAdditionalValue().coins > 0) coins.SetAdditionalValue({});
    // The numbers are read from the profile, not added to what is on screen mid-count.
    if (auto* gs = AppInfo::gameState()) SetupIndicators(*gs);
}

namespace {
ShopPort* shopPort() { return app::InjectService::Get<ShopPort>(); }
}  // namespace

// Energy has its own popup, so the shop is used for it only when already on screen. Other blocks
// are ignored until the shop reports that it is ready.
void TopPanelMB::onShowShop(BlockType block) {
    if (block == BlockType::ENERGY) {
        if (auto* s = shopPort(); s && s->IsShopVisible())
            ShowShop(BlockType::ENERGY, false);
        else
            ShowEnergyPopup(true);
        return;
    }
    if (auto* s = shopPort(); s && s->getShopIsReady()) ShowShop(block, false);
}

void TopPanelMB::ShowEnergyPopup(bool clickedOnEnergyWidget) {
    if (auto* s = shopPort()) s->ShowEnergyPopup(clickedOnEnergyWidget);
}

void TopPanelMB::ShowShop(BlockType block, bool fromKickGenerator) {
    auto* s = shopPort();
    if (!s || !s->shopIsPrepared()) return;
    // A shop already on screen only scrolls to the block, which needs no connection, so this comes
    // before the network test. True means the request is done.
    if (s->ScrollVisibleShopTo(block)) {
        shopCartButton->HideBadge();
        return;
    }
    if (!platform::services().device().reachable()) {
        services::NoInternetPopup::ShowIfNeeded();
        return;
    }
    s->ShowShopAt(block, fromKickGenerator);
    // The badge goes only once the shop has been asked to open; a request stopped for lack of a
    // connection keeps it.
    shopCartButton->HideBadge();
}

void TopPanelMB::ShowShopWithMessageAtPosition(BlockType block, glm::vec3 position, shop::InfoMessageType type,
                                               eng::Node* parent) {
    // The parent is passed on as a handle, so the routine can test whether the node still exists.
    startRoutine(messageRoutine(block, position, type, eng::Handle<eng::Node>(parent)));
}

eng::Task<> TopPanelMB::messageRoutine(BlockType block, glm::vec3 position, shop::InfoMessageType type,
                                       eng::Handle<eng::Node> parent) {
    // Energy opens its popup alone, with no message and no shop.
    if (block == BlockType::ENERGY) {
        ShowEnergyPopup(false);
        co_return;
    }
    // A missing parent skips only the message; the shop request below still goes out.
    if (auto* p = parent.get()) {
        auto& message = eng::templates().instantiate(infoMessageTemplate, *p);
        if (!message.children().empty())
            if (auto* controller = message.children().front()->component<ui::InfoMessageController>())
                controller->Setup(block, type);
        // In the shop the message stands by the tapped offer (the panel's middle when unknown).
        if (type == shop::InfoMessageType::shop) {
            const glm::vec2 centre = p->worldPosition();
            // A position of exactly zero stands for unknown. With the parent centred at (300,
            // 400), a position of (120, 250, 0) puts the message at (300, 250), and a zero one at
            // (300, 400).
            message.setWorldPosition({centre.x, position == glm::vec3(0) ? centre.y : position.y});
        }
    }
    ShowShopRoutineByTargetBlock(block, false);
    co_await eng::nextFrame();
}

void TopPanelMB::onCartClick() {
    SoundSystem::PlaySound("common_Click_Sound");
    startRoutine(cartClickRoutine());
}

// The tutorial step is tested after the delay, so what counts is the state when the wait ends, not
// at the tap.
eng::Task<> TopPanelMB::cartClickRoutine() {
    if (auto* b = _cartBtn.get()) co_await eng::delay(b->clickAnimationSeconds() * 0.4f);
    if (AppInfo::GetIsShopTutorialStepCompleted()) {
        signals::ShowShopSignal::dispatch(BlockType::OTHER);
        services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::ShopBtn);
    } else {
        if (auto* a = _cartBtnOSDAnimator.get(); a && a->hasParameter("show")) a->setTrigger("show");
        // The pulse alone leaves the player guessing: the message line says when the shop opens.
        showCartLockedMessage();
    }
}

void TopPanelMB::showCartLockedMessage() {
    auto* parent = infoMessageParentTransform.get();
    // While a message is showing, further taps add no second one on top of it.
    if (!parent || ui::InfoMessageController::IsShowing()) return;
    auto& message = eng::templates().instantiate(infoMessageTemplate, *parent);
    if (!message.children().empty())
        if (auto* controller = message.children().front()->component<ui::InfoMessageController>())
            controller->SetupText(kShopLockedText);
}

// The button becomes tappable, or stops being so, only when the half-second fade completes; until
// then it keeps its former state. The earlier fade is killed first, so that two fades do not drive
// the same alpha in opposite directions.
void TopPanelMB::SetCartButtonActive(bool isActive) {
    auto* b = _cartBtn.get();
    if (!b) return;
    auto* group = b->node().component<eng::CanvasGroup>();
    cartFade_.kill();
    // The handle lets the callback find out that the button was destroyed during the fade.
    eng::Handle<eng::Button> button(b);
    cartFade_ = eng::tween::fade(*group, isActive ? 1.f : 0.f, 0.5f).onComplete([button, isActive] {
        if (auto* btn = button.get()) btn->interactable = isActive;
    });
}

bool TopPanelMB::cartBadgeShown() const { return shopCartButton && shopCartButton->badgeShown(); }

}  // namespace quorbel::qarn
