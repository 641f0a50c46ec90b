#pragma once
// The effects the board rules ask the board view to play on a cell: a plop where a chip lands, the
// mirror of a copied chip, the sand of a broken lock, the disappearing of a removed chip. The
// board view answers while its registration (`app::Registration<BoardEffects>`) lives, from its
// enable to its disable, so the rules play them without including the view. A caller may rely on
// this: without a board nothing is played and the rules' result is the same.

#include "state/records/board.hpp"

namespace quorbel::qarn::mergeSystem {

class BoardEffects {
public:
    virtual ~BoardEffects() = default;

    virtual void ActivatePlopEffectAnimation(db::orm::FieldCellView cell) = 0;
    virtual void ActivateMirrorEffectAnimation(db::orm::FieldCellView cell) = 0;
    virtual void ActivateSandEffectAnimation(db::orm::FieldCellView cell) = 0;
    /// Clears the chip tile of a chip the rules removed and plays its disappear effect.
    virtual void PlayDisappearEffect(db::orm::FieldCellView cell) = 0;
};

}  // namespace quorbel::qarn::mergeSystem
