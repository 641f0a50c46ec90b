/*
 * Shows over a mini-game building either a game icon, when it can be played, or a timer icon with
 * a progress ring, when it is rebooting. RefreshIcons derives the choice from the buildings system
 * and runs after Init, after a game is started and when one closes. A click follows the same
 * availability test: it starts the game or opens the recharge popup.
 */
#include "map/minigame_building_view.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "map/building_timer_visualiser.hpp"
#include "map/buildings_system.hpp"
#include "map/map_signals.hpp"
#include "map/match_game_recharge_popup.hpp"

namespace quorbel::qarn::map {
namespace {

// Null until the app configuration exists and has a buildings system; callers test for it.
BuildingsSystem* system() {
    auto* c = AppInfo::conf();
    return c ? c->buildingsSystem : nullptr;
}

}  // namespace

void MinigameBuildingView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BuildingView::Init(config, building);
    // The icons are created once and kept, so a second Init reuses them and only refreshes their
    // state.
    if (!gameIcon_) gameIcon_ = &addIcon("CardsIcon", "sprites/ui/icons/cards", {1.1f, 1.1f});
    if (!timerIcon_) {
        timerIcon_ = &addIcon("TimerIcon", "sprites/ui/icons/timer", {0.9f, 0.9f});
        auto& ring = timerIcon_->createChild("TimerRing");
        ring.setDepth(0.01f);
        timer_ = &ring.addComponent<BuildingTimerVisualiser>();
    }
    RefreshIcons();
}

void MinigameBuildingView::onEnable() {
    BuildingView::onEnable();
    listen<signals::MinigameWasClosedSignal>([this](const db::MiniGameBuilding* b, const bool&) {
        // The signal goes out for any mini-game building, so each view picks out its own by
        // comparing record addresses.
        if (b == building_) RefreshIcons();
    });
}

void MinigameBuildingView::RefreshIcons() {
    auto* s = system();
    if (!s || !building_) return;
    const bool available = s->IsAvailableBuildingMiniGame(*building_);
    showIcon(gameIcon_.get(), available, true);
    // The two icons take opposite values of one flag, so a refresh never asks for both at once.
    showIcon(timerIcon_.get(), !available, false);
    // The ring follows the stored timer from the next tick on.
    if (auto* t = timer_.get(); t && !available) t->Bind(s->GetBuildingPropId(building_->textID));
}

void MinigameBuildingView::HideIcons() {
    showIcon(gameIcon_.get(), false, false);
    showIcon(timerIcon_.get(), false, false);
}

// Switches the icons directly, without asking the system whether the building is available.
void MinigameBuildingView::OnTimerComplete() {
    showIcon(timerIcon_.get(), false, false);
    showIcon(gameIcon_.get(), true, true);
}

void MinigameBuildingView::OnBuildingClicked() {
    auto* s = system();
    // The class test is what makes the static_cast below valid.
    if (!s || !building_ || building_->cls != db::BaseBuilding::Class::MiniGameBuilding) return;
    // A tap is ignored while a popup is current or while interaction with this building's name is
    // blocked.
    if (eng::popups().current() || AppInfo::getIsMarkedElementInteractionBlocked(building_->name)) return;
    const auto& game = static_cast<const db::MiniGameBuilding&>(*building_);
    if (s->IsAvailableBuildingMiniGame(game)) {
        s->PlayMinigame(game);
        // Starting a game can change availability, so the icons are worked out again at once.
        RefreshIcons();
        return;
    }
    MatchGameRechargePopup::open(game);
}

}  // namespace quorbel::qarn::map
