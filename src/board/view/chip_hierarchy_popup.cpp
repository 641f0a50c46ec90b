#include "board/view/chip_hierarchy_popup.hpp"

#include <fmt/format.h>

#include "board/view/chip_sprites.hpp"
#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

ChipHierarchyPopup* ChipHierarchyPopup::Show() {
    auto& popups = eng::popups();
    popups.hideCurrent(true);
    auto* popup = popups.get(POPUP_NAME);
    if (!popup) return nullptr;
    popups.show(*popup, false);
    popups.setCurrent(*popup);
    return popup->node().component<ChipHierarchyPopup>();
}

void ChipHierarchyPopup::load(const eng::Props&) {
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    levels_ = &eng::bindNode(node(), "Container/Levels");
    whereToFind_ = &eng::bindNode(node(), "Container/WhereToFind");
    whereToFindItems_ = &eng::bindNode(node(), "Container/WhereToFind/Items");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

void ChipHierarchyPopup::onEnable() {
    closeClick_ = close_->onClick.connect([this] {
        SoundSystem::PlaySound("common_Close_Sound");
        if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
    });
}

void ChipHierarchyPopup::onDisable() { closeClick_ = {}; }

void ChipHierarchyPopup::Init(const std::string& chipTextID, std::optional<int>) {
    chipTextID_ = chipTextID;
    const auto* h = AppInfo::getHierarchyByChipTextId(chipTextID);
    if (!h) {
        eng::logError("no hierarchy holds {}", chipTextID);
        return;
    }
    title_->setText(util::localizeOrSrc(h->name + "_name"));
    fillLevels(*h);
    fillWhereToFind();
}

void ChipHierarchyPopup::fillLevels(const db::Hierarchy& h) {
    shownLevels_ = coveredLevels_ = 0;
    const auto& cells = levels_->children();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& cell = *cells[i];
        const bool used = i < h.chips.size();
        cell.setActive(used);
        if (!used) continue;
        const auto* chip = h.chips[i];
        const bool known = chip->name == chipTextID_ || AppInfo::isChipKnownToPlayer(chip->name);
        ++shownLevels_;
        coveredLevels_ += known ? 0 : 1;
        if (auto* image = cell.find("Chip") ? cell.find("Chip")->component<eng::Image>() : nullptr) {
            image->setSprite(ChipSprites::tileSprite(chip->name));
            image->color = known ? eng::Color::white() : eng::Color{0.2f, 0.2f, 0.3f, 0.35f};
        }
        if (auto* cover = cell.find("Cover")) cover->setActive(!known);
        if (auto* frame = cell.find("Frame")) {
            frame->setActive(chip->name == chipTextID_);
            if (chip->name == chipTextID_)
                eng::tween::punchScale(*frame, {0.08f, 0.08f}, 0.6f, 3, 0.5f).setDelay(0.3f).link(*frame);
        }
        if (auto* level = cell.find("Level") ? cell.find("Level")->component<eng::Label>() : nullptr)
            level->setText(std::to_string(i + 1));
        // The arrow points on within a row; a row's last cell has none.
        if (auto* arrow = cell.find("Arrow"))
            arrow->setActive(i + 1 < h.chips.size() && i + 1 < cells.size() && i % 5 != 4);
    }
}

void ChipHierarchyPopup::fillWhereToFind() {
    const auto chain = AppInfo::GetWhereToFindIDList(chipTextID_);
    const auto& cells = whereToFindItems_->children();
    whereToFind_->setActive(!chain.empty());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool used = i < chain.size();
        cells[i]->setActive(used);
        if (!used) continue;
        if (auto* image = cells[i]->find("Chip") ? cells[i]->find("Chip")->component<eng::Image>() : nullptr)
            image->setSprite(ChipSprites::tileSprite(chain[i]));
    }
}

}  // namespace quorbel::qarn
