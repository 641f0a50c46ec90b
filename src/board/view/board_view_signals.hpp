#pragma once
// The signals the board view sends for the tutorial's step conditions. They carry what the
// player touched; nothing in the board waits for an answer.

#include <string>

#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn {

/// A tap anywhere: "merge" from the board, "meta" from the input gate.
struct TapAnyTutorialSignal : eng::Signal<TapAnyTutorialSignal, std::string> {};
struct TapChipTutorialSignal : eng::Signal<TapChipTutorialSignal, std::string> {};
struct TapChipFCVTutorialSignal : eng::Signal<TapChipFCVTutorialSignal, db::orm::FieldCellView> {};
struct PutToInventoryTutorialSignal : eng::Signal<PutToInventoryTutorialSignal, std::string> {};
struct TapChipInBubble : eng::Signal<TapChipInBubble, std::string> {};

}  // namespace quorbel::qarn
