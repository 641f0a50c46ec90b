/*
 * Shows an energy building's name, yield and remaining time, and follows the building's timer
 * through signals. Init supplies the record and onCreate the labels, and FillLabels writes the
 * texts once both are there. Show activates the node, and enabling looks up the timer. A tap on
 * the map or the timer's completion puts the bubble away.
 */
#include "map/building_info_bubble.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings_system.hpp"
#include "map/map_signals.hpp"
#include "map/world_label_plate.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

void BuildingInfoBubble::onCreate() {
    _nameLabel = &addWorldLabelPlate(node(), "Name", {0, 0.42f}, {250, 56}, 62, 30);
    _energyAmountLabel = &addWorldLabelPlate(node(), "Energy", {-0.62f, -0.2f}, {120, 56}, 62, 32);
    _timerLabel = &addWorldLabelPlate(node(), "Timer", {0.55f, -0.2f}, {150, 56}, 62, 28);
    auto& bolt = node().createChild("EnergyGlyph");
    bolt.setPosition({-1.02f, -0.2f});
    auto& sr = bolt.addComponent<eng::SpriteRenderer>();
    sr.setSprite("sprites/ui/icons/energy");
    sr.setSize({0.42f, 0.42f});
    sr.sortingOrder = 63;
    FillLabels();
}

void BuildingInfoBubble::Init(const db::EnergyBuilding& energyBuilding) {
    // Keeps a pointer to the caller's record, which has to outlive the bubble.
    _energyBuilding = &energyBuilding;
    FillLabels();
}

void BuildingInfoBubble::FillLabels() {
    // A stand raised while the map is hidden gets its bubble before the bubble is made: the labels
    // are filled when they exist, whichever comes first.
    auto* name = _nameLabel.get();
    auto* amount = _energyAmountLabel.get();
    if (!_energyBuilding || !name || !amount) return;
    name->setText(util::getItemNameByTextId(_energyBuilding->textID));
    // An amount of 5 reads "+5".
    amount->setText(fmt::format("+{}", _energyBuilding->collectEnergyAmount));
}

void BuildingInfoBubble::Show() {
    // A bubble already up is left alone, so a second call doesn't restart the pop from 0.3 to full
    // size.
    if (!node().activeSelf()) {
        node().setActive(true);
        node().setScale(0.3f);
        eng::tween::scale(node(), 1.0f, 0.3f).setEase(eng::Ease::OutBack).link(node());
    }
}

void BuildingInfoBubble::Hide() {
    if (node().activeSelf()) node().setActive(false);
}

void BuildingInfoBubble::onEnable() {
    auto* s = system();
    // Without a building nothing below is subscribed, so Init has to come before the bubble is
    // enabled.
    if (!_energyBuilding || !s) return;
    buildingPropId = s->GetBuildingPropId(_energyBuilding->textID);
    if (const auto timer = s->GetBuildingTimer(_energyBuilding->textID)) RefreshTimer(timer->getRemainingSecs());
    // Any tap on the map sends the bubble away.
    listen<signals::TapToMap>([this](glm::vec2) { Hide(); });
    // The signal isn't tied to one building: the prop id read above picks out this one's timer.
    listen<signals::BuildingTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (t.propID == buildingPropId) RefreshTimer(t.getRemainingSecs());
    });
    listen<signals::BuildingTimerCompleteSignal>([this](const db::orm::QarnTimer& t) {
        if (t.propID == buildingPropId) Hide();
    });
}

void BuildingInfoBubble::RefreshTimer(std::int32_t remaining) {
    // An overdue timer, say with -3 seconds left, is shown as 0.
    if (auto* timer = _timerLabel.get()) timer->setText(util::fmtTimeInMinutes(std::max(0, remaining)));
}

}  // namespace quorbel::qarn::map
