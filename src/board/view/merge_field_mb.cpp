#include "board/view/merge_field_mb.hpp"

#include "board/rules/merge_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn {

void MergeFieldMB::onEnable() {
    renderWholeBoard();
    if (!firstActivationDone_) {
        firstActivationDone_ = true;
        eng::spawn(hideAfterFirstRender(this));
        return;
    }
    signals::MergeIsActiveSignal::dispatch();
}

void MergeFieldMB::onDisable() {
    if (!firstActivationDone_ || initAnnounced_) return;
    initAnnounced_ = true;
    signals::FieldWasInitedSignal::dispatch();
}

eng::Task<> MergeFieldMB::hideAfterFirstRender(eng::Handle<MergeFieldMB> self) {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    if (!self) co_return;
    if (auto* parent = self->node().parent()) parent->setActive(false);
}

glm::vec3 MergeFieldMB::getChipTileWorldPos(glm::ivec3 tilePos) const {
    return glm::vec3(tilePos.x, tilePos.y, 0);  // PENDING
}

void MergeFieldMB::renderWholeBoard() {
    // PENDING
}

bool MergeFieldMB::isEnabled() const {
    return isActiveAndEnabled();  // PENDING
}

ChipOnFieldPresenter* MergeFieldMB::getChipOnFieldPresenter(const FCV& cell, bool setPosition) {
    return nullptr;  // PENDING
}

ChipOnFieldPresenter* MergeFieldMB::getChipOnFieldPresenter(glm::ivec3 tilePos, bool setPosition) {
    return nullptr;  // PENDING
}

DraggedChipTilePresenter* MergeFieldMB::draggedChipTilePresenter() {
    return nullptr;  // PENDING
}

InfoBlock* MergeFieldMB::infoBlock() {
    return nullptr;  // PENDING
}

void MergeFieldMB::RefreshHandler() {
    // PENDING
}

void MergeFieldMB::renderChipsBySteps(std::vector<FCV> cells) {
    // PENDING
}

void MergeFieldMB::renderLocksBySteps(std::vector<FCV> cells) {
    // PENDING
}

void MergeFieldMB::RenderAllTypesOfChips(std::vector<FCV> cells) {
    // PENDING
}

void MergeFieldMB::runFlyingFromField(FCV target, FCV source, std::function<void()> onLanded) {
    // PENDING
}

void MergeFieldMB::runFlyingFromGenerator(FCV target, FCV generator, std::function<void()> onLanded) {
    // PENDING
}

void MergeFieldMB::runFlyingFromPocket(FCV target) {
    // PENDING
}

void MergeFieldMB::flyFromField(FCV target, FCV source, std::function<void()> onLanded) {
    // PENDING
}

void MergeFieldMB::flyFromDraggedPresenter(std::optional<FCV> target, FCV source, std::function<void()> onLanded) {
    // PENDING
}

eng::Task<> MergeFieldMB::selectAndShowChipInfo(FCV cell, bool playSound, bool forcedByTutorial) {
    co_return;  // PENDING
}

void MergeFieldMB::SetInfoPanel(mergeSystem::ChipDetails details) {
    // PENDING
}

void MergeFieldMB::DeselectCursorAndShowMergeItemsLabel() {
    // PENDING
}

void MergeFieldMB::ShowMergeMessage(glm::ivec3 tilePos, int level) {
    // PENDING
}

void MergeFieldMB::ShowDoneMessage(std::int32_t propID) {
    // PENDING
}

void MergeFieldMB::ShowRechargingMessage(std::int32_t propID) {
    // PENDING
}

void MergeFieldMB::ShowFullBoardFromPocket() {
    // PENDING
}

void MergeFieldMB::ShowFullBoardMessageFromStoreHouse(StorehouseCellQarn* cell) {
    // PENDING
}

void MergeFieldMB::ShowFullBoardMessageOnKickGenerator(glm::ivec3 tilePos) {
    // PENDING
}

void MergeFieldMB::ShowMessageOnKickGenerator(glm::ivec3 tilePos, int level) {
    // PENDING
}

void MergeFieldMB::ActivatePlopEffectAnimation(FCV cell) {
    // PENDING
}

void MergeFieldMB::ActivateMirrorEffectAnimation(FCV cell) {
    // PENDING
}

void MergeFieldMB::ActivateSandEffectAnimation(FCV cell) {
    // PENDING
}

void MergeFieldMB::PlayDisappearEffect(FCV cell) {
    // PENDING
}

}  // namespace quorbel::qarn
