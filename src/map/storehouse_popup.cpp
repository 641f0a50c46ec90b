/*
 * Shows the storehouse with its level, picture and number of cells, working on the popup manager
 * directly. open() finds the popup by name, hides the current one, fills the new one and only then
 * shows it. load() must have bound the labels before Init() runs, since Init() draws into them at
 * once. The close button is connected at each enable and let go at each disable.
 */
#include "map/storehouse_popup.hpp"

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
#include "map/building_level_text.hpp"
#include "map/map_sprites.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

StorehousePopup* StorehousePopup::open(const db::StorehouseBuilding& storehouse) {
    auto* popup = eng::popups().get(NAME);
    // Checked before anything is hidden, so a missing popup leaves the screen as it was.
    if (!popup) return nullptr;
    eng::popups().hideCurrent(false);
    auto* self = popup->node().component<StorehousePopup>();
    // Filled before it is shown, so the refresh in onEnable already has its record.
    if (self) self->Init(storehouse);
    eng::popups().show(*popup, false);
    eng::popups().setCurrent(*popup);
    return self;
}

void StorehousePopup::load(const eng::Props&) {
    buildingImage_ = &eng::bindChild<eng::Image>(node(), "BuildingImage");
    titleLabel_ = &eng::bindChild<eng::Label>(node(), "Title");
    levelLabel_ = &eng::bindChild<eng::Label>(node(), "Level");
    cellsAmountLabel_ = &eng::bindChild<eng::Label>(node(), "Cells");
    close_ = &eng::bindChild<eng::Button>(node(), "CloseButton");
}

void StorehousePopup::Init(const db::StorehouseBuilding& storehouse) {
    // The record is not copied; it must live on while the popup can still be enabled.
    data_ = &storehouse;
    Refresh();
}

void StorehousePopup::onEnable() {
    Refresh();
    closeClick_ = close_->onClick.connect([this] {
        // The popup to hide is the one on this same node, looked up at the click.
        if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, false);
    });
}

void StorehousePopup::onDisable() { closeClick_.reset(); }

void StorehousePopup::Refresh() {
    if (!data_) return;
    // The name's key is the building's id with a suffix: an id "barn_2" looks up "barn_2_name".
    titleLabel_->setText(util::localizeOrSrc(data_->textID + "_name"));
    levelLabel_->setText(BuildingLevelText(data_->textID));
    buildingImage_->setSprite(MapSprites::buildingPicture(data_->textID));
    auto* gs = AppInfo::gameState();
    const int bought = gs ? gs->getCurrentCellsPurchasedCount() : 0;
    // The cells bought are added to the level's capacity, so 20 with 4 bought reads 24; with no
    // game state, 20.
    cellsAmountLabel_->setText(
        fmt::format("{}: {}", util::localizeOrSrc(LABEL_STORAGE_CELLS), data_->storehouseCapacity + bought));
}

}  // namespace quorbel::qarn::map
