/*
 * Unforced registrations change nothing, and try_emplace keeps the first order for a chip until it
 * is erased, so a repeated forced registration cannot replace it.
 */
#include "board/rules/bubble_system.hpp"

namespace quorbel::qarn::mergeSystem {

void BubbleSystem::RegisterBubble(const std::string& chipTextID, bool forced, const std::string& orderName) {
    if (forced) _bubbleAndOrder.try_emplace(chipTextID, orderName);
}

void BubbleSystem::UnregisterBubble(const std::string& chipTextID) { _bubbleAndOrder.erase(chipTextID); }

std::string BubbleSystem::GetOrderForBubble(const std::string& chipTextID) const {
    auto it = _bubbleAndOrder.find(chipTextID);
    return it == _bubbleAndOrder.end() ? std::string() : it->second;
}

}  // namespace quorbel::qarn::mergeSystem
