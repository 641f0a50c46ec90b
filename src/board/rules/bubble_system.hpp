#pragma once
// Which order caused each forced bubble, for the analytics of its end. At most one entry per
// chip text id; in memory only, for the run.

#include <map>
#include <string>

namespace quorbel::qarn::mergeSystem {

class BubbleSystem {
public:
    /// Records the order of a forced bubble, unless the chip already has an entry.
    void RegisterBubble(const std::string& chipTextID, bool forced, const std::string& orderName);
    void UnregisterBubble(const std::string& chipTextID);
    /// The order that caused the chip's bubble, or empty text.
    std::string GetOrderForBubble(const std::string& chipTextID) const;

private:
    std::map<std::string, std::string> _bubbleAndOrder;
};

}  // namespace quorbel::qarn::mergeSystem
