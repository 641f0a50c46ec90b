#pragma once
// The board pictures of chips, locks and generators by text id, with the "_dummy" picture for
// a text id that has none in the content.

#include <string>

namespace quorbel::qarn {

class ChipSprites {
public:
    static std::string tileSprite(const std::string& textID);
};

}  // namespace quorbel::qarn
