/*
 * Fills the storehouse popup from its config record and the count of bought cells. Init() stores
 * the record and draws it, and onEnable() draws it again at each later showing so that the count
 * is fresh.
 */
#include "map/popups/storehouse_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

StorehousePopup* StorehousePopup::open(const db::StorehouseBuilding& storehouse) {
    return openPopup(false, [&](StorehousePopup& self) { self.Init(storehouse); });
}

void StorehousePopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    bindHeader("Container");
    cellsAmountLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Cells");
}

void StorehousePopup::Init(const db::StorehouseBuilding& storehouse) {
    // Only a pointer is kept, so the record must outlive the popup's use of it.
    data_ = &storehouse;
    Refresh();
}

void StorehousePopup::onEnable() {
    ui::PopupClosing::onEnable();
    Refresh();
}

void StorehousePopup::Refresh() {
    if (!data_) return;
    showHeader(data_->textID);
    auto* gs = AppInfo::gameState();
    // Without a game state only the level's own capacity is shown. A capacity of 12 with 3 bought
    // cells reads 15.
    const int bought = gs ? gs->getCurrentCellsPurchasedCount() : 0;
    cellsAmountLabel_->setText(
        fmt::format("{}: {}", util::localizeOrSrc(LABEL_STORAGE_CELLS), data_->storehouseCapacity + bought));
}

}  // namespace quorbel::qarn::map
