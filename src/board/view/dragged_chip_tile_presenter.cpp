/*
 * Runs a drag from the lift to the release of the held presenter. Each render() call is one step:
 * the first pulls the chip off the board, and every step that gets that far asks the merge rules
 * about the target and switches the merge effect to match. The cell view is the switch for the
 * whole drag: once it is empty, the next late update ends the effect and hands the presenter back.
 */
#include "board/view/dragged_chip_tile_presenter.hpp"

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn {

void DraggedChipTilePresenter::load(const eng::Props&) {
    sparkles_ = &eng::bindChild<eng::ParticleSystem>(node(), "MergeSparkles");
    ring_ = &eng::bindChild<eng::SpriteRenderer>(node(), "MergeRing");
}

void DraggedChipTilePresenter::onEnable() {
    listen<signals::OnGeneratorUpdateSignal>(&DraggedChipTilePresenter::OnGeneratorUpdateSignalHandler);
    ring_->node().setActive(false);
    ring_->node().setScale(0.0f);
}

void DraggedChipTilePresenter::onLateUpdate(float) {
    // The rules took the chip away mid-drag (sold, expired, collected): let it go quietly.
    if (dragNow && !fieldCellView) {
        dragNow = false;
        otherFCV.reset();
        SetMergeEffect(false);
        returnExtraVisualisations();
    }
}

void DraggedChipTilePresenter::render(MergeFieldMB& board, const std::optional<db::orm::FieldCellView>& target,
                                      ChipOnFieldPresenter* presenter) {
    if (!dragNow) {
        // No drag starts from a missing or empty cell. dragNow stays false, so the next step tests
        // again.
        if (!fieldCellView || fieldCellView->isEmpty()) return;
        dragNow = true;
        board.pullChip(presenter);
        // Comes after the flag and the pull because it passes dragNow to whatever presenter is
        // held by then; with none held it does nothing.
        DragUpdate();
    }
    auto* rules = board.rules();
    if (target && rules && rules->canMerge(fieldCellView, target)) {
        if (!fieldCellView || target->propID == fieldCellView->propID) {
            otherFCV.reset();
            return;
        }
        otherFCV = target;
        // The place is updated on every step, even while the effect is on, so going straight from
        // one fitting target to another moves the sparkles and ring without replaying them.
        otherChipPos_ = board.cellCentreWorld(target->tilePos());
        sparkles_->node().setWorldPosition(otherChipPos_);
        ring_->node().setWorldPosition(otherChipPos_);
        SetMergeEffect(true);
        return;
    }
    otherFCV.reset();
    SetMergeEffect(false);
}

void DraggedChipTilePresenter::DragUpdate() {
    if (auto* p = held_.get()) p->setDragged(dragNow);
}

void DraggedChipTilePresenter::SetMergeEffect(bool on) {
    // effectOn_ makes repeated calls harmless: render() asks for the same state step after step,
    // and only a change starts or stops anything.
    if (on && !effectOn_) {
        effectOn_ = true;
        // Drops a shrink that may still be running; its completion would switch the ring off in
        // the middle of the new effect.
        ringTweener_.reset();
        ring_->node().setActive(true);
        ring_->node().setScale(0.0f);
        sparkles_->node().setActive(true);
        sparkles_->play();
        ringTweener_ = eng::tween::scale(ring_->node(), 1.0f, 0.3f).setEase(eng::Ease::OutBack).link(*this);
    } else if (!on && effectOn_) {
        effectOn_ = false;
        sparkles_->stop(true);
        auto self = eng::Handle<DraggedChipTilePresenter>(this);
        // The ring hangs under this node, which can move on with the drag, so each update of the
        // 0.1 s shrink puts it back on the last target.
        ringTweener_ = eng::tween::scale(ring_->node(), 0.0f, 0.1f)
                           .onUpdate([self] {
                               if (self) self->ring_->node().setWorldPosition(self->otherChipPos_);
                           })
                           .onComplete([self] {
                               if (!self) return;
                               self->ring_->node().setActive(false);
                               self->ring_->node().setScale(0.0f);
                           })
                           .link(*this);
    }
}

void DraggedChipTilePresenter::addExtraVisualisation(ChipOnFieldPresenter& presenter) {
    presenter.node().setParent(node(), true);
    presenter.node().setPosition({0, 0});
    held_ = eng::Handle<ChipOnFieldPresenter>(&presenter);
}

void DraggedChipTilePresenter::returnExtraVisualisations() {
    auto* p = held_.get();
    // Cleared before the presenter is touched, so held() is already empty during the hand-back and
    // a second call returns early.
    held_ = {};
    if (!p) return;
    p->setDragged(false);
    // Only a presenter still under this node is ours to put back; the pool may have taken it.
    if (p->node().parent() == &node()) {
        if (auto* home = MergeFieldMB::homeLayerOf(*this)) p->node().setParent(*home, true);
    }
}

void DraggedChipTilePresenter::OnGeneratorUpdateSignalHandler(const db::orm::FieldCellView& fcv) {
    // Only an update for the dragged prop itself counts; it puts the lifted state on the presenter
    // again.
    if (fieldCellView && fcv.propID == fieldCellView->propID && held_) held_->setDragged(dragNow);
}

}  // namespace quorbel::qarn
