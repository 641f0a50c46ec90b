#pragma once
// The chip info panel of the board: the details it shows and whether it has the focus.

#include <optional>

#include "board/rules/chip_details.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class InfoBlock : public eng::Component {
public:
    std::optional<mergeSystem::ChipDetails> chipDetails;
    bool inFocus = false;
};

}  // namespace quorbel::qarn
