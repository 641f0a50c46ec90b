/*
 * Shows whether energy can be collected and turns a tap into a collection. The view keeps no
 * record of readiness: RefreshIcons and OnBuildingClicked ask BuildingsSystem each time. A tap on
 * a building that is ready collects first, then sends the amount to be visualised, hides the icon
 * and shows the bubble; OnTimerComplete brings the icon back.
 */
#include "map/buildings/energy_building_view.hpp"

#include "core/app_info.hpp"
#include "core/visualisation_info.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "map/buildings/building_icon.hpp"
#include "map/buildings/building_info_bubble.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/popups/craft_building_info_popup.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

void EnergyBuildingView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BuildingView::Init(config, building);
    // Made once: while the handles are live, a repeated Init reuses the icon and the bubble
    // instead of adding a second set.
    if (!energyIcon_) energyIcon_ = &addBuildingIcon("EnergyIcon", "sprites/ui/icons/energy", {1.1f, 1.1f}).node();
    if (!bubble_ && building && building->cls == db::BaseBuilding::Class::EnergyBuilding) {
        auto& holder = iconsParent_->createChild("InfoBubble");
        holder.setPosition({0, 0.1f});
        bubble_ = &holder.addComponent<BuildingInfoBubble>();
        bubble_->Init(static_cast<const db::EnergyBuilding&>(*building));
        // Stays hidden until a successful collection calls Show.
        holder.setActive(false);
    }
    RefreshIcons();
}

void EnergyBuildingView::RefreshIcons() {
    auto* s = system();
    if (!s || !building_) return;
    showIcon(energyIcon_.get(), s->IsAvailableCollectEnergy(*building_), true);
}

void EnergyBuildingView::HideIcons() { showIcon(energyIcon_.get(), false, false); }

// Shows the icon without asking the system, unlike RefreshIcons.
void EnergyBuildingView::OnTimerComplete() { showIcon(energyIcon_.get(), true, true); }

void EnergyBuildingView::OnBuildingClicked() {
    auto* s = system();
    if (!s || !building_ || building_->cls != db::BaseBuilding::Class::EnergyBuilding) return;
    if (AppInfo::getIsMarkedElementInteractionBlocked(building_->name)) return;
    // Valid because of the class test above.
    const auto& energy = static_cast<const db::EnergyBuilding&>(*building_);
    // A resting stand tells what it gives and when it is ready again.
    if (!s->IsAvailableCollectEnergy(energy)) {
        // With another popup open the tap is dropped, without a sound.
        if (eng::popups().current()) return;
        PlayTapSound();
        CraftBuildingInfoPopup::open(energy);
        return;
    }
    // The energy is granted here; the diff below carries the amount to the visualisation. On false
    // nothing is shown and the icon stays as it was.
    if (!s->CollectEnergy(energy)) return;
    db::PlayerProfileDiff diff;
    diff.energy = energy.collectEnergyAmount;
    signals::gamestate::VisualisationInfo info;
    // The flight starts at the icon, or at the building itself if the icon is gone.
    const glm::vec2 at = energyIcon_ ? energyIcon_->worldPosition() : node().worldPosition();
    info.worldPos = {at.x, at.y, 0};
    info.type = signals::gamestate::VisInfoType::collectBuildingResource;
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, info);
    HideIcons();
    if (auto* bubble = bubble_.get()) bubble->Show();
}

}  // namespace quorbel::qarn::map
