/*
 * Shows a home building's name, level, picture and the player's energy capacity in a popup. load
 * binds the child widgets, open hands over the building record and shows the popup, and Refresh
 * fills the widgets both then and on each enable. The button connections live only while the popup
 * is enabled.
 */
#include "map/home_info_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/building_hierarchy_popup.hpp"
#include "map/building_level_text.hpp"
#include "map/map_sprites.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

HomeInfoPopup* HomeInfoPopup::open(const db::RegularBuilding& building) {
    auto* popup = eng::popups().get(NAME);
    if (!popup) return nullptr;
    eng::popups().hideCurrent(false);
    auto* self = popup->node().component<HomeInfoPopup>();
    // The record is set before the popup is shown, so the refresh on enable already draws the new
    // building. A popup without this component is still shown, and the caller gets nullptr.
    if (self) self->Init(building);
    eng::popups().show(*popup, false);
    eng::popups().setCurrent(*popup);
    return self;
}

void HomeInfoPopup::load(const eng::Props&) {
    titleLabelLoc_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    buildingImage_ = &eng::bindChild<eng::Image>(node(), "Container/BuildingImage");
    levelLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Level");
    maxEnergyLabel_ = &eng::bindChild<eng::Label>(node(), "Container/MaxEnergy");
    levels_ = &eng::bindChild<eng::Button>(node(), "Container/LevelsButton");
    levelsLabel_ = &eng::bindChild<eng::Label>(node(), "Container/LevelsButton/Label");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

void HomeInfoPopup::Init(const db::RegularBuilding& data) {
    // Only the address is kept, so the record must outlive its use here, including later enables
    // and clicks on the levels button.
    data_ = &data;
    Refresh();
}

void HomeInfoPopup::onEnable() {
    Refresh();
    closeClick_ = close_->onClick.connect([this] {
        if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, false);
    });
    levelsClick_ = levels_->onClick.connect([this] {
        if (const auto* data = data_) BuildingHierarchyPopup::open(*data);
    });
}

void HomeInfoPopup::onDisable() {
    // Enabling connects again, so the old connections are dropped here.
    closeClick_.reset();
    levelsClick_.reset();
}

void HomeInfoPopup::Refresh() {
    // The popup can be enabled before a building was given; the widgets then keep what they hold.
    if (!data_) return;
    titleLabelLoc_->setText(util::getItemNameByTextId(data_->textID));
    levelLabel_->setText(BuildingLevelText(data_->textID));
    buildingImage_->setSprite(MapSprites::buildingPicture(data_->textID));
    // Without a game state the capacity reads 0.
    auto* gs = AppInfo::gameState();
    maxEnergyLabel_->setText(
        fmt::format("{}: {}", util::localizeOrSrc(LABEL_MAX_ENERGY), gs ? gs->energyCapacity() : 0));
    levelsLabel_->setText(util::localizeOrSrc(LABEL_LEVELS));
}

}  // namespace quorbel::qarn::map
