/*
 * Fills the popup of a plain building from its config record and the player's energy capacity.
 * load() binds the labels and the button, Init() stores the record, and Refresh() draws from it
 * both then and at each later showing. The levels button is listened to only between onEnable and
 * onDisable.
 */
#include "map/popups/home_info_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/popups/building_hierarchy_popup.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

HomeInfoPopup* HomeInfoPopup::open(const db::RegularBuilding& building) {
    return openPopup(false, [&](HomeInfoPopup& self) { self.Init(building); });
}

void HomeInfoPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    bindHeader("Container");
    maxEnergyLabel_ = &eng::bindChild<eng::Label>(node(), "Container/MaxEnergy");
    levels_ = &eng::bindChild<eng::Button>(node(), "Container/LevelsButton");
    levelsLabel_ = &eng::bindChild<eng::Label>(node(), "Container/LevelsButton/Label");
}

void HomeInfoPopup::Init(const db::RegularBuilding& data) {
    // The record is pointed to and not copied, so it must stay alive as long as the popup may be
    // shown.
    data_ = &data;
    Refresh();
}

void HomeInfoPopup::onEnable() {
    ui::PopupClosing::onEnable();
    Refresh();
    levelsClick_ = levels_->onClick.connect([this] {
        // The record is read at the click, so the button follows the latest Init.
        if (const auto* data = data_) BuildingHierarchyPopup::open(*data);
    });
}

void HomeInfoPopup::onDisable() {
    ui::PopupClosing::onDisable();
    levelsClick_.reset();
}

void HomeInfoPopup::Refresh() {
    if (!data_) return;
    showHeader(data_->textID);
    auto* gs = AppInfo::gameState();
    // Read at each refresh and not watched, so a capacity raised while the popup is open shows at
    // the next one. Without a game state it reads 0.
    maxEnergyLabel_->setText(
        fmt::format("{}: {}", util::localizeOrSrc(LABEL_MAX_ENERGY), gs ? gs->energyCapacity() : 0));
    levelsLabel_->setText(util::localizeOrSrc(LABEL_LEVELS));
}

}  // namespace quorbel::qarn::map
