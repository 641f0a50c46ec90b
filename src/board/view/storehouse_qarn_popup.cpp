#include "board/view/storehouse_qarn_popup.hpp"

namespace quorbel::qarn {

StorehouseQarnPopup* StorehouseQarnPopup::Show(bool onApplicationCanvas) {
    return nullptr;  // PENDING
}

StorehouseQarnPopup* StorehouseQarnPopup::CurrentVisible() {
    return nullptr;  // PENDING
}

void StorehouseQarnPopup::Init(std::vector<db::orm::ChipInInventoryView> chips) {
    // PENDING
}

void StorehouseCellQarn::DropAnimation() {
    // PENDING
}

}  // namespace quorbel::qarn
