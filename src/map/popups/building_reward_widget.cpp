/*
 * Shows a building as a reward, with its picture, name, level and a build or upgrade icon, and
 * animates a gain in energy capacity. Init fills the widget from the building's text id. While
 * enabled it listens for capacity requests, and each one sends a picture from the reward image to
 * the energy widget in the top panel. The flying node belongs to the panel and destroys itself on
 * arrival.
 */
#include "map/popups/building_reward_widget.hpp"

#include <fmt/format.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/energy_widget.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/map_sprites.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {

void BuildingRewardWidget::load(const eng::Props& props) {
    RewardWidget::load(props);
    iconImage_ = &eng::bindChild<eng::Image>(node(), "Icon");
    // Each property falls back to the member's present value, so a scene needs to name only the
    // sprites it changes.
    upgradeIconSprite = props.get<std::string>("upgradeIconSprite", upgradeIconSprite);
    buildInconSprite = props.get<std::string>("buildInconSprite", buildInconSprite);
    energyCapacityAnimationSprite =
        props.get<std::string>("energyCapacityAnimationSprite", energyCapacityAnimationSprite);
    flightAnimationTemplate = props.get<std::string>("flightAnimationTemplate", flightAnimationTemplate);
}

void BuildingRewardWidget::Init(const std::string& textId, std::optional<int> count) {
    rewardTextId = textId;
    // Without a count, the label keeps the text it already has.
    if (count) rewardCountLabel->setText(std::to_string(*count));
    rewardImage->setSprite(MapSprites::buildingPicture(textId));
    const auto* conf = AppInfo::conf();
    // Level 0 also stands in when there is no configuration or buildings system, and then the
    // build icon is chosen below.
    const int level = conf && conf->buildingsSystem ? conf->buildingsSystem->GetBuildingLevel(textId, true) : 0;
    // The localised "Level" carries no trailing blank, so the number gets its own: a no-break
    // space, so that a wrapped name never leaves the number alone on its last line.
    rewardNameLabel->setText(
        fmt::format("{} {}\u00A0{}", util::getItemNameByTextId(textId), util::localizeOrSrc("label_Level"), level));
    // Level 0 gets the build icon and any other level the upgrade icon.
    iconImage_->setSprite(level != 0 ? upgradeIconSprite : buildInconSprite);
}

void BuildingRewardWidget::onEnable() {
    listen<signals::RequestEnergyCapacityChangeSignal>(&BuildingRewardWidget::RequestEnergyCapacityChangeHandler);
}

void BuildingRewardWidget::onDisable() {
    // Stops the flight before the base class handles the disabling.
    capacityFlight_.kill();
    RewardWidget::onDisable();
}

// The requested amount does not matter here; the signal only triggers the flight, which needs the
// top panel as parent and destination.
void BuildingRewardWidget::RequestEnergyCapacityChangeHandler(std::int32_t, bool) {
    auto* panel = AppInfo::topPanelMB();
    if (!panel) return;
    eng::Node& parent = panel->node();
    eng::Node* flight = nullptr;
    // A configured template supplies its own look; otherwise a plain 90 by 90 image that keeps its
    // aspect ratio is built.
    if (!flightAnimationTemplate.empty()) {
        flight = &eng::templates().instantiate(flightAnimationTemplate, parent);
    } else {
        flight = &parent.createChild("EnergyCapacityFlight");
        flight->addComponent<eng::RectTransform>().setSizeDelta({90, 90});
        flight->addComponent<eng::Image>().preserveAspect = true;
    }
    // A template may have no image on its root node, in which case it flies with its own pictures.
    if (auto* image = flight->component<eng::Image>()) image->setSprite(energyCapacityAnimationSprite);
    // Start and target are world positions because the reward image lies outside the flying node's
    // parent. The target is read once, so the flight does not follow the energy widget if it
    // moves.
    flight->setWorldPosition(rewardImage->node().worldPosition());
    const glm::vec2 target = panel->GetEnergyWidget().node().worldPosition();
    eng::Handle<eng::Node> f(flight);
    capacityFlight_ = eng::tween::moveWorld(*flight, target, flightAnimationDuration)
                          .setEase(eng::Ease::InOutQuad)
                          .link(*flight)
                          .onComplete([f] {
                              // The handle is resolved on arrival, as the node may have been
                              // destroyed along with the panel in the meantime.
                              if (auto* n = f.get()) n->destroy();
                          });
}

}  // namespace quorbel::qarn::map
