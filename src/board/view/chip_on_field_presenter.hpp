#pragma once
// The pooled presenter of one board chip: what covers it, whether it flies, and its effects.

#include <optional>

#include "board/rules/chip_details.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {

class ChipOnFieldPresenter : public eng::Component {
public:
    bool isFlying = false;
    bool isBubble = false;
    bool isLockedFallenStar = false;
    bool hiddenByLock = false;
    db::orm::FieldCellView fieldCellView;
    std::optional<mergeSystem::ChipDetails> chipDetails;

    /// Shows the chip as free of its bubble or star.
    void Unblock();
    /// Hides the extra marks (capacity, timers) until the appearance effect brings them back.
    void hideExtraVisualisations();
    void activateAppearance();
    void activatePlopEffect();
    void activateFollowerChipEffect();
    void activateSundialSelfEffect();
    void ActivateSundialEffect();
    void ActivateAfterStorehouseDropEffect();
};

}  // namespace quorbel::qarn
