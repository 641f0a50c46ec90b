/*
 * Swaps a card table between its cards icon and its timer icon, and sends taps to the game or to
 * the recharge popup. RefreshIcons reads the state afresh from the buildings system; it runs at
 * the end of Init, when this table's game closes, and after a tap that starts the game or lands on
 * the timer. Init has to come first, since without the timer it makes RefreshIcons leaves
 * everything as it is.
 */
#include "map/card_game/minigame_building_view.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/scene/node.hpp"
#include "map/buildings/building_icon.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/card_game/building_timer_visualiser.hpp"
#include "map/card_game/match_game_recharge_popup.hpp"
#include "map/map_signals.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

void MinigameBuildingView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BuildingView::Init(config, building);
    // Each icon is made only while its handle is empty, so a repeated Init reuses the ones already
    // there.
    if (!gameIcon_) gameIcon_ = &addBuildingIcon("CardsIcon", "sprites/ui/icons/cards", {1.1f, 1.1f}).node();
    if (!timer_) {
        auto& icon = addBuildingIcon("TimerIcon", "sprites/ui/icons/timer", {0.9f, 0.9f}).node();
        auto& timer = icon.addComponent<BuildingTimerVisualiser>();
        timer.Build();
        timer_ = &timer;
        timerButton = &icon;
    }
    RefreshIcons();
}

void MinigameBuildingView::onEnable() {
    BuildingView::onEnable();
    listen<signals::MinigameWasClosedSignal>([this](const db::MiniGameBuilding* b, const bool&) {
        // The signal carries the building whose game closed; other tables ignore it.
        if (b == building_) RefreshIcons();
    });
}

void MinigameBuildingView::RefreshIcons() {
    auto* s = system();
    auto* timer = timer_.get();
    if (!s || !building_ || !timer) return;
    if (s->IsAvailableBuildingMiniGame(*building_)) {
        OnTimerComplete();
        // Shows the cards now, without waiting for the callback that OnTimerComplete hands to
        // Hide.
        showIcon(gameIcon_.get(), true, false);
        return;
    }
    // A stored timer at 0 seconds counts as none and falls through to the end.
    if (const auto stored = s->GetBuildingTimer(building_->textID); stored && stored->getRemainingSecs() > 0) {
        timer->setTimerID(stored->ID);
        timer->show();
        timer->Draw(*stored);
        showIcon(gameIcon_.get(), false, false);
        // The ring follows the stored timer from the next tick on.
        timer->Bind(s->GetBuildingPropId(building_->textID));
        return;
    }
    OnTimerComplete();
    timer->node().setActive(false);
}

void MinigameBuildingView::HideIcons() {
    showIcon(gameIcon_.get(), false, false);
    // Switched off directly: going through OnTimerComplete would bring the cards back.
    if (auto* timer = timer_.get()) timer->node().setActive(false);
}

void MinigameBuildingView::OnTimerComplete() {
    auto* timer = timer_.get();
    if (!timer) return;
    // The callback holds a handle, not `this`, and does nothing if the view is gone by the time it
    // runs.
    eng::Handle<MinigameBuildingView> self(this);
    // The timer pops out first; then the cards come back.
    timer->Hide([self] {
        if (auto* view = self.get()) showIcon(view->gameIcon_.get(), true, true);
    });
}

void MinigameBuildingView::OnBuildingClicked() {
    auto* s = system();
    // The class check is what makes the static_cast below valid.
    if (!s || !building_ || building_->cls != db::BaseBuilding::Class::MiniGameBuilding) return;
    // A tutorial message holds the table as a popup does.
    if (Interaction::IsPopupOrMessageVisible() || AppInfo::getIsMarkedElementInteractionBlocked(building_->name))
        return;
    const auto& game = static_cast<const db::MiniGameBuilding&>(*building_);
    if (s->IsAvailableBuildingMiniGame(game)) {
        s->PlayMinigame(game);
        RefreshIcons();
        return;
    }
    PlayTapSound();
    MatchGameRechargePopup::open(game);
}

void MinigameBuildingView::OnIconClicked(BuildingIcon& icon) {
    // Any icon other than the timer counts as a tap on the building, with the same checks.
    if (&icon.node() == timerButton.get())
        TimerButtonClickHandler();
    else
        OnBuildingClicked();
}

bool MinigameBuildingView::TryClick(glm::vec2 world) {
    // Tested before the base class, so the timer wins where the two overlap.
    if (auto* button = timerButton.get(); button && IconAt(*button, world)) {
        TimerButtonClickHandler();
        return true;
    }
    return BuildingView::TryClick(world);
}

void MinigameBuildingView::TimerButtonClickHandler() {
    if (auto* sound = AppInfo::soundSystem()) sound->playSfx("common_Click_Sound");
    if (building_ && building_->cls == db::BaseBuilding::Class::MiniGameBuilding)
        MatchGameRechargePopup::open(static_cast<const db::MiniGameBuilding&>(*building_));
    // Runs even if no popup was asked for, so a timer that has run out since the last refresh
    // gives way to the cards.
    RefreshIcons();
}

}  // namespace quorbel::qarn::map
