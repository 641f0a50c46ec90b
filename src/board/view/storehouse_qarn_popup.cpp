#include "board/view/storehouse_qarn_popup.hpp"

#include "board/rules/merge_signals.hpp"
#include "board/view/chip_sprites.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

StorehouseQarnPopup* StorehouseQarnPopup::Show(bool onApplicationCanvas) {
    auto& popups = eng::popups();
    popups.hideCurrent(true);
    auto* popup = popups.get(POPUP_NAME);
    if (!popup) return nullptr;
    popups.setTargetCanvas(*popup,
                           onApplicationCanvas ? eng::TargetCanvas::AppCanvas : eng::TargetCanvas::PopupsCanvas);
    popups.show(*popup, false);
    popups.setCurrent(*popup);
    return popup->node().component<StorehouseQarnPopup>();
}

StorehouseQarnPopup* StorehouseQarnPopup::CurrentVisible() {
    auto* popup = eng::popups().current();
    return popup && popup->visible() ? popup->node().component<StorehouseQarnPopup>() : nullptr;
}

void StorehouseQarnPopup::load(const eng::Props&) {
    grid_ = &eng::bindNode(node(), "Container/Grid");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
}

void StorehouseQarnPopup::onEnable() {
    title_->setText(util::localizeOrSrc("label_Storehouse"));
    closeClick_ = close_->onClick.connect([this] { close(); });
}

void StorehouseQarnPopup::onDisable() {
    closeClick_ = {};
    signals::ShowStorehouseSignal::dispatch(false);  // the after-drop effects play on the board
}

void StorehouseQarnPopup::close() {
    SoundSystem::PlaySound("common_Close_Sound");
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

int StorehouseQarnPopup::cellCount() const { return static_cast<int>(grid_->children().size()); }

void StorehouseQarnPopup::Init(std::vector<db::orm::ChipInInventoryView> chips) {
    const auto* storehouse = AppInfo::GetBuiltStorehouse();
    const int places = std::max<int>(storehouse ? storehouse->storehouseCapacity : 0, static_cast<int>(chips.size()));
    // Cells are destroyed at the end of the frame; the new ones come first in the grid's order.
    for (const auto& old : grid_->children()) {
        old->setActive(false);
        old->destroy();
    }
    for (int i = 0; i < places; ++i) {
        auto& n = eng::templates().instantiate("popups/storehouse_cell", *grid_);
        if (auto* cell = n.component<StorehouseCellQarn>())
            cell->setChip(i < static_cast<int>(chips.size()) ? std::optional(chips[static_cast<std::size_t>(i)])
                                                             : std::nullopt);
    }
}

void StorehouseCellQarn::load(const eng::Props&) {
    image_ = &eng::bindChild<eng::Image>(node(), "Chip");
    button_ = node().component<eng::Button>();
}

void StorehouseCellQarn::onEnable() {
    if (button_) click_ = button_->onClick.connect([this] { onTap(); });
}

void StorehouseCellQarn::onDisable() { click_ = {}; }

void StorehouseCellQarn::setChip(std::optional<db::orm::ChipInInventoryView> chip) {
    chip_ = std::move(chip);
    armed_ = chip_.has_value();
    image_->node().setActive(armed_);
    image_->node().setScale(1.0f);
    if (chip_) image_->setSprite(ChipSprites::tileSprite(chip_->textID));
}

void StorehouseCellQarn::onTap() {
    if (!armed_ || !chip_) return;
    armed_ = false;
    SoundSystem::PlaySound("common_Click_Sound");
    signals::DropToFieldFromStorehouse::dispatch(*chip_, this);
}

void StorehouseCellQarn::DropAnimation() {
    armed_ = false;
    auto self = eng::Handle<StorehouseCellQarn>(this);
    shrink_ = eng::tween::scale(image_->node(), 0.0f, 0.8f)
                  .setEase(eng::Ease::InBack)
                  .onComplete([self] {
                      if (self) signals::OnStorehouseDropCompleteSignal::dispatch();
                  })
                  .link(*this);
}

}  // namespace quorbel::qarn
