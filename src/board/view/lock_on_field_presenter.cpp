/*
 * Looks up the lock named by a cell's text id, draws its picture one cell wide, and answers from
 * the found record how that lock treats its chip.
 */
#include "board/view/lock_on_field_presenter.hpp"

#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

void LockOnFieldPresenter::configure(db::Field& field, const db::orm::FieldCellView& fcv) {
    fieldCellView = fcv;
    lock = field.mergeSystem ? field.mergeSystem->getLock(fcv.propTypeTextID) : nullptr;
    // The renderer is fetched once and added only when the node has none, so configure can run
    // again on the same lock and reuse it.
    if (!sprite_) {
        sprite_ = node().component<eng::SpriteRenderer>();
        if (!sprite_) sprite_ = &node().addComponent<eng::SpriteRenderer>();
    }
    sprite_->setSprite(ChipSprites::tileSprite(fcv.propTypeTextID));
    sprite_->setSize({1.0f, 1.0f});
    sprite_->sortingOrder = SORT_ORDER;
    // A bubble or a star is drawn by the chip it holds, which wobbles and counts down with it.
    sprite_->setEnabled(!isBubble() && !isFallenStar());
}

bool LockOnFieldPresenter::HidesChip() const { return lock && lock->hidesChip; }
bool LockOnFieldPresenter::isBubble() const { return lock && lock->isBubble; }
bool LockOnFieldPresenter::isFallenStar() const { return lock && lock->isFallenStar; }

}  // namespace quorbel::qarn
