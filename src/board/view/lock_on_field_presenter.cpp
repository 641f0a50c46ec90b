#include "board/view/lock_on_field_presenter.hpp"

#include "board/rules/merge_system.hpp"
#include "board/view/chip_sprites.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

void LockOnFieldPresenter::configure(db::Field& field, const db::orm::FieldCellView& fcv) {
    fieldCellView = fcv;
    lock = field.mergeSystem ? field.mergeSystem->getLock(fcv.propTypeTextID) : nullptr;
    if (!sprite_) {
        sprite_ = node().component<eng::SpriteRenderer>();
        if (!sprite_) sprite_ = &node().addComponent<eng::SpriteRenderer>();
    }
    sprite_->setSprite(ChipSprites::tileSprite(fcv.propTypeTextID));
    sprite_->setSize({1.0f, 1.0f});
    sprite_->sortingOrder = SORT_ORDER;
    // A bubble is a see-through film over its chip, so it never hides the chip's colours.
    sprite_->color = eng::Color{1, 1, 1, isBubble() ? 0.8f : 1.0f};
    if (isBubble()) {
        node().setScale(1.0f);
        eng::tween::scale(node(), glm::vec2{1.05f, 0.95f}, 0.9f)
            .setEase(eng::Ease::InOutSine)
            .setLoops(-1, eng::LoopType::Yoyo)
            .link(*this);
    }
}

bool LockOnFieldPresenter::HidesChip() const { return lock && lock->hidesChip; }
bool LockOnFieldPresenter::isBubble() const { return lock && lock->isBubble; }
bool LockOnFieldPresenter::isFallenStar() const { return lock && lock->isFallenStar; }

}  // namespace quorbel::qarn
