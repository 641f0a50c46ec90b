#include "board/view/chip_on_field_presenter.hpp"

namespace quorbel::qarn {

void ChipOnFieldPresenter::Unblock() {
    // PENDING
}

void ChipOnFieldPresenter::hideExtraVisualisations() {
    // PENDING
}

void ChipOnFieldPresenter::activateAppearance() {
    // PENDING
}

void ChipOnFieldPresenter::activatePlopEffect() {
    // PENDING
}

void ChipOnFieldPresenter::activateFollowerChipEffect() {
    // PENDING
}

void ChipOnFieldPresenter::activateSundialSelfEffect() {
    // PENDING
}

void ChipOnFieldPresenter::ActivateSundialEffect() {
    // PENDING
}

void ChipOnFieldPresenter::ActivateAfterStorehouseDropEffect() {
    // PENDING
}

}  // namespace quorbel::qarn
