#pragma once
// The flights the board rules ask the board view to play once the save holds their result: a chip
// out of a generator, the pocket or another cell, and the chips of a swap or a move. The board
// view answers while its registration (`app::Registration<BoardFlights>`) lives, from its enable
// to its disable, so the rules start them without including the view. A caller may rely on this:
// `onLanded` runs once, when the chip has landed, and only while the board is shown; without a
// board nothing flies and the rules' result is the same.

#include <functional>

#include "state/records/board.hpp"

namespace quorbel::qarn::mergeSystem {

class BoardFlights {
public:
    using FCV = db::orm::FieldCellView;
    virtual ~BoardFlights() = default;

    virtual void runFlyingFromField(FCV target, FCV source, std::function<void()> onLanded) = 0;
    virtual void runFlyingFromGenerator(FCV target, FCV generator, std::function<void()> onLanded) = 0;
    virtual void runFlyingFromPocket(FCV target) = 0;
    virtual void flyFromField(FCV target, FCV source, std::function<void()> onLanded) = 0;
    /// A swap: the chip that stood on the drop cell flies to where the dragged one came from,
    /// and the dragged one from the finger to the drop cell.
    virtual void runFlyingFromFieldOnSwap(FCV target, FCV source, std::function<void()> onLanded) = 0;
    /// A move onto an empty cell: the dragged chip flies from the finger to it.
    virtual void runFlyingFromFieldOnMoveTo(FCV source, std::function<void()> onLanded) = 0;
};

}  // namespace quorbel::qarn::mergeSystem
